/*
 * Follows two scenes through a change and checks the order of their lifecycle calls, which of them
 * ticks and who receives input. buildScene wraps a LoggingLayer in a scene; the layer writes its
 * events to a log shared by both scenes, so the order of entries shows how their calls interleave.
 * A test runs scene A, replaces it by scene B, directly or inside a transition, and steps frames,
 * using poke to send input. The replacement starts with the next frame, not inside replaceScene,
 * so a frame has to run before anything can be checked.
 */
#include "EngineTest.h"

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/scene/TransitionFade.h"
#include "engine/scene/TransitionFlipX.h"
#include "engine/scene/TransitionSlideInL.h"
#include "engine/scene/TransitionSlideInR.h"
#include "engine/ui/Layer.h"

#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

// A layer that logs its lifecycle and the input it receives.
class LoggingLayer : public Layer {
public:
    // The log is kept by reference, so it has to outlive the layer, whose exit callbacks still
    // write to it.
    LoggingLayer(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
    bool init() override {
        if (!Layer::init()) return false;
        auto touch = EventListenerTouchOneByOne::create();
        touch->onTouchBegan = [this](Touch*, Event*) {
            log_.push_back(name_ + " touch");
            // Returning true claims the touch, so a touch that gets through is logged by one layer
            // only.
            return true;
        };
        Director::instance().getEventDispatcher()->addEventListenerWithSceneGraphPriority(touch, this);
        auto keys = EventListenerKeyboard::create();
        keys->onKeyReleased = [this](KeyCode, Event*) { log_.push_back(name_ + " key"); };
        Director::instance().getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
        // An interval of 0 means once a frame, so ticks counts the frames in which the layer's
        // scene was active.
        schedule([this](float) { ++ticks; }, 0, "tick");
        return true;
    }
    void onEnter() override {
        // The base class goes first in all four overrides, because it passes the event on; the log
        // entry is made after that.
        Layer::onEnter();
        log_.push_back(name_ + " enter");
    }
    void onEnterTransitionDidFinish() override {
        Layer::onEnterTransitionDidFinish();
        log_.push_back(name_ + " entered");
    }
    void onExitTransitionDidStart() override {
        Layer::onExitTransitionDidStart();
        log_.push_back(name_ + " leaving");
    }
    void onExit() override {
        Layer::onExit();
        log_.push_back(name_ + " exit");
    }
    int ticks = 0;

private:
    std::string name_;
    std::vector<std::string>& log_;
};

struct Built {
    std::shared_ptr<Scene> scene;
    // Not owned: valid only as long as the scene keeps its child.
    LoggingLayer* layer;
};

Built buildScene(const std::string& name, std::vector<std::string>& log) {
    auto scene = Scene::create();
    auto layer = std::make_shared<LoggingLayer>(name, log);
    // make_shared only runs the constructor, so init has to be called by hand. Without it there
    // would be no listeners and no tick.
    layer->init();
    LoggingLayer* raw = layer.get();
    scene->addChild(layer);
    return {scene, raw};
}

// One tap and one key release. Only the start of the touch is logged, so a layer that gets input
// adds exactly two entries, its touch and its key.
void poke() {
    EventDispatcher& d = *Director::instance().getEventDispatcher();
    d.dispatchTouchBegan(1, Vec2(10, 10));
    d.dispatchTouchEnded(1, Vec2(10, 10));
    d.dispatchKeyReleased(KeyCode::BACK);
}

} // namespace

class TransitionTest : public EngineTest {
protected:
    // Outlives the scenes: the director lets go of them only in TearDown.
    std::vector<std::string> log;
};

TEST_F(TransitionTest, FadeBlocksInputAndKeepsTheOutgoingSceneTicking) {
    Built a = buildScene("A", log);
    Director::instance().runWithScene(a.scene);
    Built b = buildScene("B", log);
    Director::instance().replaceScene(TransitionFade::create(1.0f, b.scene));
    runFrames(1);
    EXPECT_TRUE(Director::instance().isTransitionRunning());
    // With a transition the new scene enters while the old one is only leaving: both are alive
    // until the end, and "A exit" and "B entered" are still to come.
    EXPECT_EQ(log, (std::vector<std::string>{"A enter", "A entered", "A leaving", "B enter"}));
    log.clear();

    const int ticksBefore = a.layer->ticks;
    for (int frame = 2; frame <= 40; ++frame) {
        runFrames(1);
        // Input is sent after each of these frames, so a gap in the blocking anywhere along the
        // fade would leave an entry in the log.
        poke();
    }
    // log.front() is evaluated only when the check fails, and then the log has an entry to show.
    EXPECT_TRUE(log.empty()) << log.front();
    // Frames 2 to 40 are 39 frames, and the outgoing scene must tick in each one.
    EXPECT_EQ(a.layer->ticks, ticksBefore + 39);
    EXPECT_GT(b.layer->ticks, 30);

    runFrames(1); // frame 41: 1.0 s after the frame the transition began in
    EXPECT_FALSE(Director::instance().isTransitionRunning());
    EXPECT_EQ(Director::instance().getRunningScene(), b.scene.get());
    // The old scene exits before the new one is told that the transition is over.
    EXPECT_EQ(log, (std::vector<std::string>{"A exit", "B entered"}));
    log.clear();
    const int ticksAfter = a.layer->ticks;
    runFrames(1);
    poke();
    // After the handover the old scene stands still, though the test still holds it through a.
    EXPECT_EQ(a.layer->ticks, ticksAfter);
    EXPECT_EQ(log, (std::vector<std::string>{"B touch", "B key"}));
}

// With no duration there is nothing to wait for or to divide by: the scenes must change in the
// very frame that starts the transition, and input must work right after it.
TEST_F(TransitionTest, ZeroSecondFadeSwitchesInTheFirstFrame) {
    Built a = buildScene("A", log);
    Director::instance().runWithScene(a.scene);
    Built b = buildScene("B", log);
    Director::instance().replaceScene(TransitionFade::create(0.0f, b.scene));
    runFrames(1);
    EXPECT_EQ(Director::instance().getRunningScene(), b.scene.get());
    EXPECT_FALSE(Director::instance().isTransitionRunning());
    log.clear();
    poke();
    EXPECT_EQ(log, (std::vector<std::string>{"B touch", "B key"}));
}

TEST_F(TransitionTest, EveryTransitionHandsOverAfterItsDuration) {
    using Factory = std::function<std::shared_ptr<Scene>(float, std::shared_ptr<Scene>)>;
    const std::pair<const char*, Factory> kinds[] = {
        {"fade", [](float d, std::shared_ptr<Scene> s) { return TransitionFade::create(d, s); }},
        {"flip", [](float d, std::shared_ptr<Scene> s) { return TransitionFlipX::create(d, s); }},
        {"slide right", [](float d, std::shared_ptr<Scene> s) { return TransitionSlideInR::create(d, s); }},
        {"slide left", [](float d, std::shared_ptr<Scene> s) { return TransitionSlideInL::create(d, s); }},
    };
    for (const auto& [name, make] : kinds) {
        // The log is shared by the rounds of the loop and is never compared here; clearing it only
        // keeps it short.
        log.clear();
        Built a = buildScene("A", log);
        Director::instance().runWithScene(a.scene);
        std::weak_ptr<Scene> outgoing = a.scene;
        // Drops the test's own reference, so from here on only the engine keeps the old scene
        // alive. a.layer must not be used after the handover.
        a.scene.reset();
        Built b = buildScene("B", log);
        Director::instance().replaceScene(make(0.5f, b.scene));
        // 0.5 s is 20 frames, counted from the frame in which the transition begins. After 20
        // frames it is therefore still running, and the 21st ends it.
        runFrames(20);
        EXPECT_TRUE(Director::instance().isTransitionRunning()) << name;
        runFrames(1);
        EXPECT_EQ(Director::instance().getRunningScene(), b.scene.get()) << name;
        EXPECT_TRUE(outgoing.expired()) << name << ": the old scene is released";
        // Scene B is still running at this point; the reset gives the next kind a director without
        // it.
        Director::instance().reset();
    }
}

TEST_F(TransitionTest, PlainReplaceExitsTheOldSceneBeforeTheNewOneEnters) {
    Built a = buildScene("A", log);
    Director::instance().runWithScene(a.scene);
    Built b = buildScene("B", log);
    // Removes the two entries made when A started, so that the log holds the change alone.
    log.clear();
    Director::instance().replaceScene(b.scene);
    // replaceScene only notes the request; A keeps running until the next frame.
    EXPECT_EQ(Director::instance().getRunningScene(), a.scene.get());
    runFrames(1);
    // Unlike in a transition, A has left completely before B enters, so the two scenes are never
    // active together.
    EXPECT_EQ(log, (std::vector<std::string>{"A leaving", "A exit", "B enter", "B entered"}));
    EXPECT_EQ(Director::instance().getRunningScene(), b.scene.get());
}
