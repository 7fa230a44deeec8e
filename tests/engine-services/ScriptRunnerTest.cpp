// End to end through the script interface: a scene built in code, driven by
// parsed scripts, observed only through what the runner prints and returns.
#include "engine/headless/ScriptRunner.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/headless/ScriptParser.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/services/BackgroundWork.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layer.h"
#include "engine/ui/Sprite.h"
#include "tests/support/TemporaryFolder.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fontconfig/fontconfig.h>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

namespace {

// Fontconfig keeps its parsed configuration until FcFini; releasing it after
// the last test keeps the leak checker's report to leaks of our own.
class FontconfigRelease : public ::testing::Environment {
public:
    // The reset comes first, so that scenes and their labels are released while fontconfig is
    // still up.
    void TearDown() override {
        engine::Director::instance().reset();
        FcFini();
    }
};
// Initialised before main, which registers the environment ahead of the test run. GoogleTest takes
// ownership of the object, so it is not deleted here.
const auto* const kFontconfigRelease = ::testing::AddGlobalTestEnvironment(new FontconfigRelease);

// Script coordinates are percentages of this size: x doubles on the way to pixels, while y keeps
// its number.
constexpr int kWidth = 200;
constexpr int kHeight = 100;

// The scene content that the scripts act on: a red sprite with a caption, a label under an
// invisible node, a listener that records where touches begin, and a key handler that ends the
// program on BACK. Tag 7 and the texture key identify the sprite, tag 8 the hidden label.
class ProbeLayer : public engine::Layer {
public:
    // Keeps a bare pointer, so the vector has to outlive the layer. It is set before init()
    // registers the listener that writes through it.
    static std::shared_ptr<ProbeLayer> create(std::vector<engine::Vec2>* touches) {
        auto layer = std::make_shared<ProbeLayer>();
        layer->touches_ = touches;
        return layer->init() ? layer : nullptr;
    }

    bool init() override {
        if (!Layer::init()) return false;
        // Four bytes per pixel, 800 in all. Setting the first and the fourth of each group gives
        // opaque red; the other two stay 0.
        std::vector<uint8_t> red(20 * 10 * 4);
        for (size_t i = 0; i < red.size(); i += 4) {
            red[i] = 255;
            red[i + 3] = 255;
        }
        engine::Image image;
        image.initWithRawData(red.data(), red.size(), 20, 10);
        // The key stands in for a file name, though no such file is read: "img:" selectors, the
        // image expectations and the dump go by it.
        auto texture = engine::Director::instance().getTextureCache()->addImage(image, "probe.png");
        auto sprite = engine::Sprite::createWithTexture(texture);
        sprite->setPosition(150, 50);
        addChild(sprite, 1, 7);
        auto caption = engine::Label::createWithSystemFont("你好", "Arial", 12);
        caption->setPosition(10, 5);
        sprite->addChild(caption);

        // The label under this node is not hidden itself. It can be skipped just by looking at its
        // ancestors, which the tests on "hidden" and tag 8 depend on.
        auto hidden = engine::Node::create();
        hidden->setVisible(false);
        addChild(hidden, 2);
        auto inner = engine::Label::createWithSystemFont("hidden", "Arial", 12);
        inner->setTag(8);
        hidden->addChild(inner);

        auto touch = engine::EventListenerTouchOneByOne::create();
        touch->onTouchBegan = [this](engine::Touch* t, engine::Event*) {
            touches_->push_back(t->getLocation());
            return true;
        };
        auto keys = engine::EventListenerKeyboard::create();
        // Lets a script end the program from inside through "key back", as a real scene might do.
        keys->onKeyReleased = [](engine::KeyCode key, engine::Event*) {
            if (key == engine::KeyCode::BACK) engine::Director::instance().end();
        };
        auto* dispatcher = engine::Director::instance().getEventDispatcher();
        dispatcher->addEventListenerWithSceneGraphPriority(touch, this);
        dispatcher->addEventListenerWithSceneGraphPriority(keys, this);
        return true;
    }

private:
    std::vector<engine::Vec2>* touches_ = nullptr;
};

class ScriptRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The software renderer draws into this surface in memory, so the tests need no window.
        surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32));
        ASSERT_TRUE(surface_);
        renderer_ = SDL_CreateSoftwareRenderer(surface_.get());
        ASSERT_NE(renderer_, nullptr);
        auto& director = engine::Director::instance();
        director.setRenderer(renderer_, engine::Size(kWidth, kHeight));
        auto scene = engine::Scene::create();
        // Built after the renderer is set, because the layer's init() already puts a texture into
        // the cache.
        scene->addChild(ProbeLayer::create(&touches_));
        director.runWithScene(scene);
    }

    // SDL frees a renderer's textures together with it, so the director has to let go of its
    // scenes and textures first. The surface that the renderer draws into goes last, with the
    // fixture itself.
    void TearDown() override {
        auto& director = engine::Director::instance();
        director.reset();
        director.setRenderer(nullptr, engine::Size(kWidth, kHeight));
        SDL_DestroyRenderer(renderer_);
    }

    // Each call makes a new runner, but the scene, the recorded touches and both output streams
    // carry over from one call to the next within a test.
    int run(const std::string& script, engine::ScriptRunner::Lifecycle lifecycle = {}) {
        auto parsed = engine::ScriptParser::parse(script);
        EXPECT_FALSE(parsed.error) << (parsed.error ? parsed.error->message : "");
        engine::ScriptRunner runner(renderer_, shots_.path(), std::move(lifecycle), out_, err_);
        return runner.run(parsed.commands);
    }

    std::vector<std::string> outLines() const {
        std::vector<std::string> lines;
        std::istringstream in(out_.str());
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    engine::SurfacePtr surface_;
    SDL_Renderer* renderer_ = nullptr;
    std::vector<engine::Vec2> touches_;
    TemporaryFolder shots_;
    std::ostringstream out_;
    std::ostringstream err_;
};

TEST_F(ScriptRunnerTest, ExpectationsThatHoldRunThrough) {
    // The scene is named after the layer inside it, not after the Scene class, which the dump
    // shows for the root. The label under the invisible node counts as absent for "no-text" and is
    // left out by "print texts".
    EXPECT_EQ(run("expect scene ProbeLayer\n"
                  "expect text \"你好\"\n"
                  "expect img probe.png\n"
                  "expect no-text \"hidden\"\n"
                  "expect no-img other.png\n"
                  "wait 0.5\n"
                  "print scene\n"
                  "print texts\n"),
              0)
        << err_.str();
    EXPECT_EQ(outLines(), (std::vector<std::string>{"scene ProbeLayer", "text \"你好\""}));
}

TEST_F(ScriptRunnerTest, SelectorsTapTheCentreOfTheFrontMostVisibleMatch) {
    EXPECT_EQ(run("tap #7\ntap img:probe.png\ntap 25 50\n"), 0) << err_.str();
    // Both selectors hit the sprite's centre at 150,50. The third tap gives percentages: 25 of the
    // width 200 is 50, and 50 of the height 100 is 50.
    ASSERT_EQ(touches_.size(), 3u);
    EXPECT_FLOAT_EQ(touches_[0].x, 150);
    EXPECT_FLOAT_EQ(touches_[0].y, 50);
    EXPECT_FLOAT_EQ(touches_[1].x, 150);
    EXPECT_FLOAT_EQ(touches_[2].x, 50);
    EXPECT_FLOAT_EQ(touches_[2].y, 50);
}

TEST_F(ScriptRunnerTest, FrontMostMatchWinsWhateverTheInsertionOrder) {
    // The first child of the running scene is the ProbeLayer that SetUp added.
    engine::Node* layer = engine::Director::instance().getRunningScene()->getChildren().front().get();
    auto texture = engine::Director::instance().getTextureCache()->getTextureForKey("probe.png");
    struct Placement {
        float x;
        int z;
    };
    // Inserted back to front and front to back; drawn by z: the z 5 one is on top.
    for (Placement placement : {Placement{120, 5}, Placement{40, -1}, Placement{80, 0}}) {
        auto sprite = engine::Sprite::createWithTexture(texture);
        sprite->setPosition(placement.x, 20);
        layer->addChild(sprite, placement.z, 9);
    }
    // Below its parent: a negative z child is drawn first, so the parent is in front.
    auto parent = engine::Sprite::createWithTexture(texture);
    parent->setPosition(30, 80);
    parent->setTag(11);
    auto under = engine::Sprite::createWithTexture(texture);
    under->setPosition(0, 0);
    // The child shares tag 11 with its parent, so the selector finds two matches and the drawing
    // order has to decide between them.
    parent->addChild(under, -1, 11);
    layer->addChild(parent, 6);

    EXPECT_EQ(run("tap #9\ntap #11\n"), 0) << err_.str();
    ASSERT_EQ(touches_.size(), 2u);
    EXPECT_FLOAT_EQ(touches_[0].x, 120);
    EXPECT_FLOAT_EQ(touches_[1].x, 30);
    EXPECT_FLOAT_EQ(touches_[1].y, 80);
}

TEST_F(ScriptRunnerTest, FailuresExitThreeAndNameTheLine) {
    struct Case {
        std::string script;
        std::string line;
    };
    // Three kinds of failure: expectations that do not hold, taps with no visible match, and
    // typing in a scene that has nothing to type into. In the first case the valid wait runs and
    // the line after it is the one reported; comment lines count too.
    const Case cases[] = {
        {"wait 0.1\nexpect text \"absent\"\nquit\n", "script line 2:"},
        {"expect scene MenuSence\n", "script line 1:"},
        {"expect no-img probe.png\n", "script line 1:"},
        {"expect no-text \"你好\"\n", "script line 1:"},
        {"# hidden nodes cannot be tapped\ntap #8\n", "script line 2:"},
        {"tap \"hidden\"\n", "script line 1:"},
        {"tap img:nothing.png\n", "script line 1:"},
        {"type abc\n", "script line 1:"},
    };
    for (const auto& c : cases) {
        err_.str("");
        EXPECT_EQ(run(c.script), engine::ScriptRunner::kExitFailed) << c.script;
        EXPECT_NE(err_.str().find(c.line), std::string::npos) << c.script << " -> " << err_.str();
    }
    // A tap that finds no target must not send a touch anywhere.
    EXPECT_TRUE(touches_.empty());
}

TEST_F(ScriptRunnerTest, ProgramEndingItselfStopsTheScriptWithSuccess) {
    // Releasing the key makes the layer end the program. The empty output shows that the next line
    // no longer ran, and the status 0 that the false expectation after it was not evaluated.
    EXPECT_EQ(run("key back\nprint scene\nexpect scene Nothing\n"), 0) << err_.str();
    EXPECT_TRUE(out_.str().empty()) << out_.str();
}

TEST_F(ScriptRunnerTest, BackgroundStopsFramesUntilForeground) {
    int ticks = 0;
    engine::Node* layer = engine::Director::instance().getRunningScene()->getChildren().front().get();
    layer->schedule([&ticks](float) { ++ticks; }, 0, "count");
    std::vector<std::string> calls;
    // The runner just calls these hooks; stopping and restarting the animation is up to them,
    // which is why they do it here besides recording their order.
    engine::ScriptRunner::Lifecycle lifecycle{[&] {
                                                  calls.push_back("background");
                                                  engine::Director::instance().stopAnimation();
                                              },
                                              [&] {
                                                  calls.push_back("foreground");
                                                  engine::Director::instance().startAnimation();
                                              }};
    ASSERT_EQ(run("wait 0.5\nbackground\nwait 1\nforeground\nwait 0.25\n", lifecycle), 0);
    EXPECT_EQ(calls, (std::vector<std::string>{"background", "foreground"}));
    // The counter runs once per frame, at 40 frames per virtual second: 0.5 gives 20 and 0.25
    // gives 10. The full second spent in the background adds none, where it would otherwise have
    // added 40.
    EXPECT_EQ(ticks, 20 + 10);
}

TEST_F(ScriptRunnerTest, SettleWaitsForWorkersWithoutSpendingVirtualTime) {
    int frames = 0;
    engine::Node* layer = engine::Director::instance().getRunningScene()->getChildren().front().get();
    layer->schedule([&frames](float) { ++frames; }, 0, "count");
    bool landed = false;
    // Counted before the thread exists; if the worker did this itself, settle could find nothing
    // pending and return too early.
    engine::BackgroundWork::instance().started();
    std::thread worker([&landed] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        // Queued before finished() is called, so once the count drops the completion is already
        // waiting for the next frame. In the reverse order settle could end between the two.
        engine::Director::instance().getScheduler()->performFunctionInMainThread([&landed] { landed = true; });
        engine::BackgroundWork::instance().finished();
    });
    int status = run("settle\n");
    // Joined before the expectations, since the thread refers to a local variable of this test.
    worker.join();
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(landed);
    // One frame delivers the completion, however long the worker took.
    EXPECT_EQ(frames, 1);
}

TEST_F(ScriptRunnerTest, PauseLetsRealTimePassWithoutAFrame) {
    // Another process acts meanwhile (here a thread); no frame runs.
    int frames = 0;
    engine::Node* layer = engine::Director::instance().getRunningScene()->getChildren().front().get();
    layer->schedule([&frames](float) { ++frames; }, 0, "count");
    std::atomic<bool> done{false};
    std::thread worker([&done] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        done = true;
    });
    EXPECT_EQ(run("pause 0.2\n"), 0);
    const bool doneDuringPause = done;
    worker.join();
    EXPECT_TRUE(doneDuringPause);
    EXPECT_EQ(frames, 0);
}

TEST_F(ScriptRunnerTest, SettleInTheBackgroundDoesNotHang) {
    // Lives through the whole run, so settle meets work that does not finish while it waits.
    engine::BackgroundWork::Token stuck;
    // The second hook may stay empty because this script has no "foreground" line.
    engine::ScriptRunner::Lifecycle lifecycle{[] { engine::Director::instance().stopAnimation(); }, {}};
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(run("background\nsettle\n", lifecycle), 0);
    // Measured in real time, as a hang would not show in virtual time. Giving up leaves the status
    // at 0, but a note naming the line goes to the error stream.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_NE(err_.str().find("script line 2"), std::string::npos) << err_.str();
}

TEST_F(ScriptRunnerTest, QuitSkipsTheRest) {
    // The expectation after "quit" is false, so reaching it would change the status.
    EXPECT_EQ(run("quit\nexpect scene Nothing\n"), 0);
}

TEST_F(ScriptRunnerTest, DumpDescribesTheTreeWithTheListedKeys) {
    ASSERT_EQ(run("dump\n"), 0) << err_.str();
    auto lines = outLines();
    ASSERT_EQ(lines.size(), 1u);
    auto root = nlohmann::json::parse(lines[0]);
    EXPECT_EQ(root["class"], "Scene");
    const auto& layer = root["children"][0];
    EXPECT_EQ(layer["class"], "ProbeLayer");
    // First among the children because its z of 1 is below the hidden node's 2.
    const auto& sprite = layer["children"][0];
    for (const char* key :
         {"class", "tag", "name", "texture", "text", "box", "scale", "opacity", "visible", "enabled", "children"})
        EXPECT_TRUE(sprite.contains(key)) << key;
    EXPECT_EQ(sprite["class"], "Sprite");
    EXPECT_EQ(sprite["tag"], 7);
    EXPECT_EQ(sprite["texture"], "probe.png");
    EXPECT_TRUE(sprite["text"].is_null());
    // Left and top or bottom edge, then width and height: half of 20 x 10 taken from the centre
    // 150,50 gives 140 and 45.
    EXPECT_EQ(sprite["box"], nlohmann::json::parse("[140, 45, 20, 10]"));
    EXPECT_EQ(sprite["opacity"], 255);
    EXPECT_EQ(sprite["visible"], true);
    EXPECT_EQ(sprite["children"][0]["text"], "你好");
    // Unlike selectors and "print texts", the dump includes invisible nodes and marks them as
    // such.
    EXPECT_EQ(layer["children"][1]["visible"], false);
}

TEST_F(ScriptRunnerTest, ShotWritesTheCurrentFrame) {
    ASSERT_EQ(run("shot probe\n"), 0) << err_.str();
    engine::Image image;
    // The script gives the bare name "probe"; the runner adds the extension and puts the file into
    // the shots folder.
    ASSERT_TRUE(image.initWithImageFile(shots_.file("probe.png")));
    ASSERT_EQ(image.getWidth(), kWidth);
    ASSERT_EQ(image.getHeight(), kHeight);
    auto pixel = [&](int x, int yFromTop) {
        // Rows are stored from the top, four bytes per pixel: for 150,48 the offset is (48 * 200 +
        // 150) * 4 = 39000. Alpha is left out of the comparison.
        const uint8_t* p = image.getData().data() + (static_cast<size_t>(yFromTop) * kWidth + x) * 4;
        return std::vector<int>{p[0], p[1], p[2]};
    };
    // Inside the sprite, which covers columns 140 to 159 and rows 45 to 54; the second point lies
    // on the empty background.
    EXPECT_EQ(pixel(150, 48), (std::vector<int>{255, 0, 0}));
    EXPECT_EQ(pixel(5, 5), (std::vector<int>{0, 0, 0}));
}

} // namespace
