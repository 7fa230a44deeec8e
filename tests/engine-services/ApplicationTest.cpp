// The program frame driven through its command line, as main() would.
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/Settings.h"
#include "TempDir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

class MiniLayer : public engine::Layer {};

class MiniApp : public engine::Application {
public:
    bool applicationDidFinishLaunching() override {
        ++launches;
        windowSize = engine::Director::instance().getWinSize();
        auto scene = engine::Scene::create();
        auto layer = std::make_shared<MiniLayer>();
        layer->init();
        // Ends the program by itself after half a second, like an exit button.
        layer->scheduleOnce([](float) { engine::Director::instance().end(); }, 0.5f, "end");
        scene->addChild(layer);
        engine::Director::instance().runWithScene(scene);
        return true;
    }
    int launches = 0;
    engine::Size windowSize;
};

class ApplicationTest : public ::testing::Test {
protected:
    int run(std::vector<std::string> args) {
        args.insert(args.begin(), "quillora");
        std::vector<char*> argv;
        for (auto& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        return app.run(static_cast<int>(args.size()), argv.data());
    }
    std::string script(const std::string& text) {
        std::ofstream(dir.file("script.qs")) << text;
        return dir.file("script.qs");
    }
    std::vector<std::string> headless(const std::string& scriptPath) {
        return {"--headless", "--package", dir.file("pkg"), "--data", dir.file("data"), "--shots", dir.file("shots"),
                "--script", scriptPath};
    }
    TempDir dir;
    MiniApp app;
};

TEST_F(ApplicationTest, ExitStatusesFollowTheScript) {
    struct Case {
        const char* script;
        int status;
    };
    const Case cases[] = {
        {"wait 0.1\nexpect scene MiniLayer\n", 0},
        {"expect scene Other\n", 3},
        {"wait 0.1\nnonsense\n", 2},
        {"wait 2\nexpect scene Other\n", 0},  // the program ended itself at 0.5 s
    };
    int launches = 0;
    for (const auto& c : cases) {
        EXPECT_EQ(run(headless(script(c.script))), c.status) << c.script;
        if (c.status != 2) ++launches;
        EXPECT_EQ(app.launches, launches) << "a broken script must not start the program: " << c.script;
    }
}

TEST_F(ApplicationTest, DirectoriesSizeAndSettingsComeFromTheCommandLine) {
    std::filesystem::create_directories(dir.file("data"));
    std::ofstream(dir.file("data/settings.json")) << R"({"savedItemNo": 2})";
    auto args = headless(script("shot start\n"));
    args.insert(args.end(), {"--size", "320x200"});
    ASSERT_EQ(run(args), 0);
    EXPECT_EQ(engine::Files::instance().getWritablePath(), dir.file("data/"));
    EXPECT_EQ(engine::Files::instance().packageDirectory(), dir.file("pkg/"));
    EXPECT_EQ(engine::Settings::instance().getIntegerForKey("savedItemNo"), 2);
    EXPECT_FLOAT_EQ(app.windowSize.width, 320);
    EXPECT_FLOAT_EQ(app.windowSize.height, 200);
    EXPECT_TRUE(std::filesystem::exists(dir.file("shots/start.png")));
}

TEST_F(ApplicationTest, HeadlessDefaultsTo800x480) {
    ASSERT_EQ(run(headless(script("quit\n"))), 0);
    EXPECT_FLOAT_EQ(app.windowSize.width, 800);
    EXPECT_FLOAT_EQ(app.windowSize.height, 480);
}

TEST_F(ApplicationTest, InformationAndUsageErrorsRunNothing) {
    EXPECT_EQ(run({"--help"}), 0);
    EXPECT_EQ(run({"--version"}), 0);
    EXPECT_EQ(run({"--size", "huge"}), 2);
    EXPECT_EQ(run({"--script", script("quit\n")}), 2);  // scripts need --headless
    EXPECT_EQ(run(headless(dir.file("missing.qs"))), 2);
    EXPECT_EQ(run(headless(script("wait 1\ntap nowhere\n"))), 2);
    EXPECT_EQ(app.launches, 0);
    EXPECT_FALSE(std::filesystem::exists(dir.file("data"))) << "nothing may be written before the script is accepted";
}

TEST_F(ApplicationTest, BuiltInTourPlaysWithoutAScript) {
    app.setBuiltInTour("shot tour\nexpect scene MiniLayer\n");
    ASSERT_EQ(run({"--headless", "--package", dir.file("pkg"), "--data", dir.file("data"), "--shots", dir.file("tour")}), 0);
    EXPECT_TRUE(std::filesystem::exists(dir.file("tour/tour.png")));
    app.setBuiltInTour("expect scene Nothing\n");
    EXPECT_EQ(run({"--headless", "--package", dir.file("pkg"), "--data", dir.file("data")}), 3);
}

TEST_F(ApplicationTest, RelativeShotsFolderIsTheWorkingDirectorys) {
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    const int status = run({"--headless", "--package", "pkg", "--data", "data", "--shots", "shots-here",
                            "--script", script("shot start\n")});
    std::filesystem::current_path(previous);
    ASSERT_EQ(status, 0);
    EXPECT_TRUE(std::filesystem::exists(dir.file("shots-here/start.png")));
    EXPECT_FALSE(std::filesystem::exists(dir.file("data/shots-here")));
}

} // namespace
