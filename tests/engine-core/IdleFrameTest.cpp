/*
 * Pins down when the engine loop may rest: the director is idle while nothing changes, and a
 * change, an action, a per-frame callback or posted work ends that. The tests build a scene, run a
 * frame to use up the changes made by building it, and then look at isIdle(), advance() or the
 * scheduler's time to its next callback. Gliding lists and animated offsets are followed with
 * framesUntilIdle(), which counts the frames until movement stops.
 */
#include "EngineTest.h"

#include "engine/actions/ActionManager.h"
#include "engine/actions/MoveTo.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Scheduler.h"
#include "engine/ui/Layer.h"
#include "engine/ui/ListView.h"
#include "engine/ui/ScrollView.h"

#include <atomic>
#include <cmath>
#include <thread>

using namespace engine;

namespace {

Director& director() {
    return Director::instance();
}

// Frames until the director is idle (at most 10 s); -1 when it never is.
int framesUntilIdle(const std::function<void(int)>& runFrames) {
    // The check comes before the frame, so 0 means that it was idle already. At 25 ms a frame, 400
    // frames make the 10 s.
    for (int i = 0; i < 400; ++i) {
        if (director().isIdle()) return i;
        runFrames(1);
    }
    return -1;
}

} // namespace

using IdleFrameTest = EngineTest;

TEST_F(IdleFrameTest, AStillSceneIsIdleAndAChangeOrAnActionAsksForAFrame) {
    auto scene = runNewScene();
    auto node = Node::create();
    scene->addChild(node);
    // Building the scene is itself a change; this frame uses it up.
    runFrames(1);
    EXPECT_TRUE(director().isIdle());
    EXPECT_FALSE(director().advance(kFrame)) << "nothing changed: no frame to draw";

    // Each kind of change asks for the frame to be drawn.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"position", [&] { node->setPosition(Vec2(3, 4)); }},
        {"visibility", [&] { node->setVisible(false); }},
        {"opacity", [&] { node->setOpacity(10); }},
        {"a new child", [&] { node->addChild(Node::create()); }},
        {"main-thread work", [&] { director().getScheduler()->performFunctionInMainThread([] {}); }},
    };
    // The changes pile up on one node: it is hidden from the second on, so a new opacity or child
    // must ask for a frame even there.
    for (const auto& [what, change] : changes) {
        change();
        EXPECT_TRUE(director().advance(kFrame)) << what;
        director().drawAdvancedFrame();
        // One change pays for one frame, so a second advance() with nothing new must decline.
        EXPECT_FALSE(director().advance(kFrame)) << what << ", the frame after";
    }

    node->runAction(MoveTo::create(0.5f, Vec2(10, 0)));
    EXPECT_FALSE(director().isIdle()) << "an action moves on every frame";
    EXPECT_EQ(framesUntilIdle([this](int n) { runFrames(n); }), 20) << "idle again once its 0.5 s are over";
}

TEST_F(IdleFrameTest, TheNextTimerIsKnownSoTheLoopCanSleepUntilIt) {
    auto scene = runNewScene();
    Scheduler& scheduler = *director().getScheduler();
    EXPECT_TRUE(std::isinf(scheduler.secondsUntilNextCallback()));
    scene->schedule([](float) {}, 2.0f, "tick");
    runFrames(20); // 0.5 s
    // 20 frames of 25 ms use 0.5 s of the 2 s interval, which leaves 1.5 s.
    EXPECT_NEAR(scheduler.secondsUntilNextCallback(), 1.5, 1e-3);
    scene->scheduleOnce([](float) {}, 0.25f, "once");
    // The nearest timer counts: 0.25 s comes before the 1.5 s left of "tick".
    EXPECT_NEAR(scheduler.secondsUntilNextCallback(), 0.25, 1e-3);
    EXPECT_TRUE(director().isIdle()) << "timers alone leave the scene idle";
    scene->scheduleUpdate();
    EXPECT_EQ(scheduler.secondsUntilNextCallback(), 0) << "a per-frame callback is due every frame";
    EXPECT_FALSE(director().isIdle());
    scene->unscheduleUpdate();
    scheduler.pauseTarget(scene.get());
    // Both timers still exist here, yet the answer is infinity, the same as with no timer.
    EXPECT_TRUE(std::isinf(scheduler.secondsUntilNextCallback())) << "a paused target's timers wait";
}

TEST_F(IdleFrameTest, WorkPostedFromAnotherThreadWakesTheLoop) {
    std::atomic<int> wakes{0};
    director().getScheduler()->setWakeUp([&] { ++wakes; });
    // Joining at once means that the post, and any wake-up it makes, is over before the counter is
    // read.
    std::thread([] { director().getScheduler()->performFunctionInMainThread([] {}); }).join();
    // The hook refers to a local counter, so it is taken out before that counter goes.
    director().getScheduler()->setWakeUp(nullptr);
    EXPECT_EQ(wakes.load(), 1);
    EXPECT_FALSE(director().isIdle()) << "until the work has run";
    runFrames(1);
    EXPECT_TRUE(director().isIdle());
}

TEST_F(IdleFrameTest, ScrollingViewsTakeFramesOnlyWhileTheyMove) {
    auto scene = runNewScene();
    auto layer = Layer::create();
    scene->addChild(layer);
    auto list = ListView::create();
    list->setDirection(ListView::Direction::HORIZONTAL);
    list->setContentSize(Size(200, 100));
    list->setBounceEnabled(true);
    for (int i = 0; i < 20; ++i) {
        auto cell = Node::create();
        cell->setContentSize(Size(50, 80));
        // Twenty cells of 50 make 1000 units against a view of 200, which leaves room to glide.
        list->pushBackCustomItem(cell);
    }
    layer->addChild(list);
    auto container = Node::create();
    container->setContentSize(Size(200, 400));
    auto view = ScrollView::create(Size(200, 100), container);
    layer->addChild(view);
    runFrames(1);
    EXPECT_TRUE(director().isIdle()) << "still views cost no frames";

    struct Case {
        const char* what;
        Vec2 from, to;
    };
    // A flick over the list (left to right is past its start), then one over the view.
    for (const Case& c :
         {Case{"list", Vec2(150, 50), Vec2(20, 50)}, Case{"list past its start", Vec2(20, 50), Vec2(180, 50)}}) {
        auto& input = *director().getEventDispatcher();
        input.dispatchTouchBegan(1, c.from);
        runFrames(1);
        for (int i = 1; i <= 5; ++i) {
            // The first flick moves (20 - 150) / 5 = -26 units a frame and reaches its end point
            // at i = 5.
            input.dispatchTouchMoved(1, c.from + (c.to - c.from) * (i / 5.0f));
            runFrames(1);
        }
        input.dispatchTouchEnded(1, c.to);
        EXPECT_FALSE(director().isIdle()) << c.what << " glides on";
        const int frames = framesUntilIdle([this](int n) { runFrames(n); });
        // This also catches the -1 of a list that never rests, which the upper bound alone would
        // let through.
        EXPECT_GT(frames, 0) << c.what;
        EXPECT_LT(frames, 200) << c.what << " comes to rest";
    }
    view->setContentOffset(Vec2(0, -100), true);
    EXPECT_FALSE(director().isIdle()) << "an animated offset moves";
    EXPECT_GT(framesUntilIdle([this](int n) { runFrames(n); }), 0);
    EXPECT_NEAR(view->getContentOffset().y, -100, 1e-3);
}
