// The program frame driven through its command line, as main() would.
#include "engine/platform/Application.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/services/Files.h"
#include "engine/services/Settings.h"
#include "engine/ui/Layer.h"
#include "tests/support/TemporaryFolder.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// Adds nothing to the base class; its name is what the scripts look for. "expect scene MiniLayer"
// passes although the running scene is a plain engine::Scene, so the check goes by the layer
// inside it.
class MiniLayer : public engine::Layer {};

// Counts launches; atomic because a test thread watches it to time a signal.
std::atomic<int> g_launches{0};

// A minimal program that records what it saw at launch. One object may be run several times in a
// test, so launches adds up over the runs, while windowSize holds the value of the latest launch.
class MiniApp : public engine::Application {
public:
    bool applicationDidFinishLaunching() override {
        ++launches;
        ++g_launches;
        // Read while the program is starting and kept in a field, so that tests can still compare
        // it once run() has returned.
        windowSize = engine::Director::instance().getWinSize();
        auto scene = engine::Scene::create();
        auto layer = std::make_shared<MiniLayer>();
        layer->init();
        // Ends the program by itself after half a second, like an exit button.
        if (endsItself) layer->scheduleOnce([](float) { engine::Director::instance().end(); }, 0.5f, "end");
        scene->addChild(layer);
        engine::Director::instance().runWithScene(scene);
        return true;
    }
    int launches = 0;
    bool endsItself = true;
    engine::Size windowSize;
};

// Gives each test a temporary folder with a package folder holding one file, because an empty
// package is refused at start. The data folder is deliberately not created here: its presence
// after a run shows that something made it.
class ApplicationTest : public ::testing::Test {
protected:
    ApplicationTest() {
        std::filesystem::create_directories(dir.file("pkg"));
        std::ofstream(dir.file("pkg/strings.plist")) << "<plist/>";
    }
    // Runs the program as main() would, with the program name first and a null pointer after the
    // last argument that argc does not count. The pointers refer to the strings in args, so the
    // name has to be inserted before they are taken, and args must live until run() returns.
    int run(std::vector<std::string> args) {
        args.insert(args.begin(), "quillora");
        std::vector<char*> argv;
        for (auto& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        return app.run(static_cast<int>(args.size()), argv.data());
    }
    // Each call overwrites the same script.qs, so only the latest text can be run. The unnamed
    // stream closes at the end of its statement, which puts the text on disk before the path is
    // returned.
    std::string script(const std::string& text) {
        std::ofstream(dir.file("script.qs")) << text;
        return dir.file("script.qs");
    }
    // The order matters to callers: the package folder is element 2, and the test of unusable
    // packages replaces it by that index.
    std::vector<std::string> headless(const std::string& scriptPath) {
        return {"--headless", "--package",       dir.file("pkg"), "--data",  dir.file("data"),
                "--shots",    dir.file("shots"), "--script",      scriptPath};
    }
    TemporaryFolder dir;
    MiniApp app;
};

TEST_F(ApplicationTest, ExitStatusesFollowTheScript) {
    struct Case {
        const char* script;
        int status;
    };
    // The third script starts with a valid line and still must not launch, so the whole text is
    // checked before the program starts. In the last one the wait of 2 s outlasts the scheduled
    // end at 0.5 s, so the expectation that would fail is not reached and the status is 0.
    const Case cases[] = {
        {"wait 0.1\nexpect scene MiniLayer\n", 0},
        {"expect scene Other\n", 3},
        {"wait 0.1\nnonsense\n", 2},
        {"wait 2\nexpect scene Other\n", 0}, // the program ended itself at 0.5 s
    };
    int launches = 0;
    for (const auto& c : cases) {
        EXPECT_EQ(run(headless(script(c.script))), c.status) << c.script;
        // All cases share one app, so the expected count runs 1, 2, 2, 3: it stands still only for
        // the script with status 2.
        if (c.status != 2) ++launches;
        EXPECT_EQ(app.launches, launches) << "a broken script must not start the program: " << c.script;
    }
}

TEST_F(ApplicationTest, DirectoriesSizeAndSettingsComeFromTheCommandLine) {
    std::filesystem::create_directories(dir.file("data"));
    // Written before the run so that the value 2 can only reach Settings by being loaded from the
    // folder given with --data.
    std::ofstream(dir.file("data/settings.json")) << R"({"savedItemNo": 2})";
    auto args = headless(script("shot start\n"));
    args.insert(args.end(), {"--size", "320x200"});
    ASSERT_EQ(run(args), 0);
    // The folders were passed without a final slash and are reported with one.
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
    EXPECT_EQ(run({"--script", script("quit\n")}), 2); // scripts need --headless
    EXPECT_EQ(run(headless(dir.file("missing.qs"))), 2);
    // The first line is valid and the second is not; the script is refused as a whole, with the
    // usage status and no launch.
    EXPECT_EQ(run(headless(script("wait 1\ntap nowhere\n"))), 2);
    EXPECT_EQ(app.launches, 0);
    EXPECT_FALSE(std::filesystem::exists(dir.file("data"))) << "nothing may be written before the script is accepted";
}

TEST_F(ApplicationTest, BuiltInTourPlaysWithoutAScript) {
    // A shot taken twice is one file; the closing line counts files and names
    // the folder as it was given, and nothing else reaches standard output.
    app.setBuiltInTour("shot tour\nshot menu\nshot tour\nexpect scene MiniLayer\n");
    testing::internal::CaptureStdout();
    const int status =
        run({"--headless", "--package", dir.file("pkg"), "--data", dir.file("data"), "--shots", dir.file("tour")});
    // Fetched before the first assertion, since a failed ASSERT leaves the test at once and would
    // leave standard output captured.
    const std::string said = testing::internal::GetCapturedStdout();
    ASSERT_EQ(status, 0);
    EXPECT_TRUE(std::filesystem::exists(dir.file("tour/tour.png")));
    EXPECT_EQ(said, "2 screenshots written to " + dir.file("tour") + "/\n");

    // Replaces the first tour: were the old text still in use, its expectation would pass and the
    // status would be 0 instead of 3.
    app.setBuiltInTour("expect scene Nothing\n");
    testing::internal::CaptureStdout();
    EXPECT_EQ(run({"--headless", "--package", dir.file("pkg"), "--data", dir.file("data")}), 3);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "a failed tour claims no screenshots";
}

TEST_F(ApplicationTest, RelativeShotsFolderIsTheWorkingDirectorys) {
    // The working directory belongs to the whole process. It is put back before any ASSERT can
    // leave the test, or later tests would run inside this temporary folder.
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    const int status = run({"--headless", "--package", "pkg", "--data", "data", "--shots", "shots-here", "--script",
                            script("shot start\n")});
    std::filesystem::current_path(previous);
    ASSERT_EQ(status, 0);
    EXPECT_TRUE(std::filesystem::exists(dir.file("shots-here/start.png")));
    EXPECT_FALSE(std::filesystem::exists(dir.file("data/shots-here")));
}

TEST_F(ApplicationTest, UnusablePackageFolderIsAStartUpFailure) {
    std::filesystem::create_directories(dir.file("empty-pkg"));
    std::ofstream(dir.file("file-pkg")) << "not a folder";
    const struct {
        const char* name;
        std::string package;
        const char* message;
    } cases[] = {
        {"missing", dir.file("no-such-pkg"), "does not exist"},
        {"empty", dir.file("empty-pkg"), "is empty"},
        {"a file", dir.file("file-pkg"), "is not a folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto args = headless(script("quit\n"));
        // Element 1 is --package, so element 2 is its value; everything else on the command line
        // stays valid.
        args[2] = c.package;
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(run(args), engine::Application::kExitStartupFailed);
        const std::string err = ::testing::internal::GetCapturedStderr();
        // The message has to name the folder as well as the reason, so that a mistyped path can be
        // recognised.
        EXPECT_NE(err.find(c.package), std::string::npos) << err;
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
    }
    EXPECT_EQ(app.launches, 0);
}

TEST_F(ApplicationTest, ScriptThatIsNoRegularFileOfSaneSizeIsRefusedWithoutBlocking) {
    std::filesystem::create_directories(dir.file("script-dir"));
    // Opening a FIFO for reading normally blocks until a writer appears, and /dev/zero never
    // reaches an end. Either would hang this test if the kind of file were not checked before
    // reading.
    ASSERT_EQ(::mkfifo(dir.file("script.fifo").c_str(), 0644), 0);
    {
        std::ofstream huge(dir.file("huge.qs"));
        const std::string comments(1 << 20, '#');
        // Five lines of 1,048,576 characters plus a newline make 5,242,885 bytes. The enclosing
        // block closes the stream, so the file is complete before it is used.
        for (int i = 0; i < 5; ++i) huge << comments << "\n";
    }
    const struct {
        const char* name;
        std::string path;
        const char* message;
    } cases[] = {
        {"directory", dir.file("script-dir"), "not a regular file"},
        {"endless device", "/dev/zero", "not a regular file"},
        {"FIFO", dir.file("script.fifo"), "not a regular file"},
        {"5 MB of comments", dir.file("huge.qs"), "too large"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(run(headless(c.path)), engine::Application::kExitUsage);
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
    }
    EXPECT_EQ(app.launches, 0);
}

TEST_F(ApplicationTest, TemporariesOfInterruptedWritesAreRemovedAtStart) {
    std::filesystem::create_directories(dir.file("data"));
    // Both stale names end in ".tmp-" and exactly six letters or digits. The kept names come close
    // to that: one has a single character there, one has more text after the six, and one has no
    // such ending.
    const char* stale[] = {"settings.json.tmp-Ab12Cd", "image_1_2.png.tmp-000000"};
    const char* kept[] = {"notes.tmp-1", "settings.json.tmp-Ab12Cd.txt", "settings.json"};
    for (const char* name : stale) std::ofstream(dir.file("data/") + name) << "cut off";
    for (const char* name : kept) std::ofstream(dir.file("data/") + name) << "{}";

    ASSERT_EQ(run(headless(script("quit\n"))), 0);
    for (const char* name : stale) EXPECT_FALSE(std::filesystem::exists(dir.file("data/") + name)) << name;
    for (const char* name : kept) EXPECT_TRUE(std::filesystem::exists(dir.file("data/") + name)) << name;
}

TEST_F(ApplicationTest, StopSignalsEndAHeadlessRunPromptlyWithTheConventionalStatus) {
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        // Only the signal can end an hour's wait of a program that never ends itself.
        const std::string path = script("wait 3600\n");
        app.endsItself = false;
        // Reset before the thread starts; otherwise the count left by the SIGTERM round would let
        // the SIGINT round send its signal before its own launch.
        g_launches = 0;
        std::thread sender([signal] {
            while (g_launches.load() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            // The counter rises at the start of the launch callback, before the scene is handed to
            // the director. The pause gives the launch time to finish, so the signal meets a
            // running program.
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            ::kill(::getpid(), signal);
        });
        const auto started = std::chrono::steady_clock::now();
        const int status = run(headless(path));
        sender.join();
        // With the usual signal numbers this is 143 for SIGTERM (128 + 15) and 130 for SIGINT (128
        // + 2).
        EXPECT_EQ(status, 128 + signal);
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
        EXPECT_EQ(engine::Director::instance().getRunningScene(), nullptr) << "the scene graph was shut down";
    }
}

} // namespace
