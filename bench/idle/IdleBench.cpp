// What a paused scene costs while nothing on it changes, in a real window
// (run under a display, e.g. `xvfb-run -a -s "-screen 0 1920x1080x24"`, where
// SDL draws through Mesa's software GL as on a laptop without a GPU driver).
// Each program below runs in its own process, settles, and its processor
// time is read from /proc over the measured seconds:
//   - the study scene with its stroke-order animation paused (the app's own
//     frame loop and scene, started as the app starts its first scene);
//   - a bare SDL event loop (waits for events, draws on expose);
//   - a bare SDL loop drawing one full-window texture 40 times a second.
// Reported: each as % of one core, and the app's ratio to the drawing loop
// measured in the same run. Goal: the paused scene <= 2 % of a core.
//
//   bench_idle [--package=DIR] [--sizes=800x480,1920x1080] [--settle=S] [--seconds=S]

#include "bench/idle/BareLoops.h"
#include "bench/support/OwnFlags.h"

#include "app/AppDelegate.h"
#include "engine/scene/Scene.h"
#include "gif/InstantGifData.h"
#include "scenes/textbook/GameSence560.h"

#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

std::string packageDir = QUILLORA_IDLE_PACKAGE;
std::vector<std::string> windowSizes = {"800x480", "1920x1080"};
double settleSeconds = 4;
double measureSeconds = 10;
std::string childMode;
std::string childSize;
std::string childData;

constexpr double kGoalPercent = 2.0;

// Every stroke-order animation in the tree stops where it stands.
void pauseAnimations(engine::Node& node) {
    if (auto* gif = dynamic_cast<InstantGifData*>(&node)) gif->setPlaying(false);
    for (const auto& child : node.getChildren()) pauseAnimations(*child);
}

int runPausedStudyScene(const std::string& size, const std::string& dataDir, const char* program) {
    AppDelegate app([] {
        auto scene = GameSence560::createScene(1, 1, 1, 1, false);
        if (scene) pauseAnimations(*scene);
        return scene;
    });
    std::vector<std::string> args = {program, "--package", packageDir, "--data", dataDir, "--size", size};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    return app.run(static_cast<int>(argv.size()), argv.data());
}

int runChild(const char* program) {
    int width = 0, height = 0;
    std::sscanf(childSize.c_str(), "%dx%d", &width, &height);
    if (childMode == "app") return runPausedStudyScene(childSize, childData, program);
    if (childMode == "bare-wait") return bench::runBareEventLoop(width, height);
    if (childMode == "bare-draw") return bench::runBareDrawingLoop(width, height);
    std::fprintf(stderr, "bench_idle: unknown child %s\n", childMode.c_str());
    return 1;
}

// User and system time of a process and all its threads, in seconds.
double processorSeconds(pid_t pid) {
    FILE* f = std::fopen(("/proc/" + std::to_string(pid) + "/stat").c_str(), "r");
    if (!f) return -1;
    char text[2048] = {};
    const size_t n = std::fread(text, 1, sizeof text - 1, f);
    std::fclose(f);
    text[n] = '\0';
    // The command name may hold spaces: the fields start after its ')'.
    const char* rest = std::strrchr(text, ')');
    if (!rest) return -1;
    std::istringstream in(rest + 2);
    std::string field;
    unsigned long long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && in >> field; ++i) {
        if (i == 14) utime = std::stoull(field);
        if (i == 15) stime = std::stoull(field);
    }
    return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Starts this program as `mode`, lets it settle, and returns its share of a core (%), or -1.
double measure(const std::string& self, const std::string& mode, const std::string& size, const std::string& data) {
    std::vector<std::string> args = {self, "--child=" + mode, "--child_size=" + size, "--child_data=" + data,
                                     "--package=" + packageDir};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, self.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return -1;
    std::this_thread::sleep_for(std::chrono::duration<double>(settleSeconds));
    const double before = processorSeconds(pid);
    const auto start = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(measureSeconds));
    const double after = processorSeconds(pid);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) != 0) {
        // It ended before it was measured: no figure rather than a flattering one.
        std::fprintf(stderr, "bench_idle: %s ended early\n", mode.c_str());
        return -1;
    }
    kill(pid, SIGTERM);
    for (int i = 0; i < 50 && waitpid(pid, &status, WNOHANG) == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (waitpid(pid, &status, WNOHANG) == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    if (before < 0 || after < 0) return -1;
    return 100 * (after - before) / wall;
}

void parseFlags(int& argc, char** argv) {
    bench::takeOwnFlags(argc, argv,
                        {{"--package=", [](const char* v) { packageDir = v; }},
                         {"--settle=", [](const char* v) { settleSeconds = std::max(0.5, std::atof(v)); }},
                         {"--seconds=", [](const char* v) { measureSeconds = std::max(1.0, std::atof(v)); }},
                         {"--child=", [](const char* v) { childMode = v; }},
                         {"--child_size=", [](const char* v) { childSize = v; }},
                         {"--child_data=", [](const char* v) { childData = v; }},
                         {"--sizes=", [](const char* v) {
                              windowSizes.clear();
                              std::istringstream in(v);
                              for (std::string s; std::getline(in, s, ',');)
                                  if (!s.empty()) windowSizes.push_back(s);
                          }}});
}

} // namespace

int main(int argc, char** argv) {
    parseFlags(argc, argv);
    if (!childMode.empty()) return runChild(argv[0]);
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        std::fprintf(stderr, "bench_idle: needs a display; run it under xvfb-run -a -s \"-screen 0 1920x1080x24\"\n");
        return 1;
    }
    if (!std::filesystem::exists(packageDir + "/zidian_v3.db3")) {
        std::fprintf(stderr, "bench_idle: no package at %s (use --package=DIR)\n", packageDir.c_str());
        return 1;
    }
    std::string data = "/tmp/bench-idle-XXXXXX";
    if (!mkdtemp(data.data())) {
        std::perror("mkdtemp");
        return 1;
    }
    std::error_code ec;
    std::filesystem::copy_file(packageDir + "/zidian_v3.db3", data + "/zidian_v3.db3", ec);
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    bool met = true;
    for (const std::string& size : windowSizes) {
        const double app = measure(self, "app", size, data);
        const double wait = measure(self, "bare-wait", size, data);
        const double draw = measure(self, "bare-draw", size, data);
        std::printf("%s: paused study scene %.2f %% of a core; bare SDL event loop %.2f %%; bare SDL loop drawing"
                    " a full-window texture at 40 fps %.2f %%\n",
                    size.c_str(), app, wait, draw);
        std::printf("%s: ratio paused scene / drawing loop %.3fx; paused scene - event loop %+.2f points; goal"
                    " <= %.0f %%: %s\n",
                    size.c_str(), draw > 0 ? app / draw : 0.0, app - wait, kGoalPercent,
                    app >= 0 && app <= kGoalPercent ? "met" : "MISSED");
        met = met && app >= 0 && app <= kGoalPercent;
    }
    std::filesystem::remove_all(data, ec);
    return 0;
}
