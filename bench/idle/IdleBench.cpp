// What a paused scene costs while nothing on it changes, in a real window
// (run under a display, e.g. `xvfb-run -a -s "-screen 0 1920x1080x24"`, where
// SDL draws through Mesa's software GL as on a laptop without a GPU driver).
// Each program below runs in its own process, settles, and its processor
// time is read from /proc over the measured seconds:
//   - the study scene with its stroke-order animation paused (the app's own
//     frame loop and scene, started as the app starts its first scene);
//   - a bare SDL event loop (waits for events, draws on expose);
//   - a bare SDL loop drawing one full-window texture 40 times a second;
//   - the study scene with its animation playing, to show it keeps the
//     loop's full rate (frames counted by the scene once a second).
// Reported: each as % of one core, and the app's ratio to the drawing loop
// measured in the same run. Goal: the paused scene <= 2 % of a core.
//
//   bench_idle [--package=DIR] [--sizes=800x480,1920x1080] [--settle=S] [--seconds=S]

#include "bench/idle/BareLoops.h"
#include "bench/support/OwnFlags.h"

#include "app/AppDelegate.h"
#include "engine/scene/Director.h"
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
std::string childReport;

constexpr double kGoalPercent = 2.0;

// Every stroke-order animation in the tree stops where it stands.
void pauseAnimations(engine::Node& node) {
    if (auto* gif = dynamic_cast<InstantGifData*>(&node)) gif->setPlaying(false);
    for (const auto& child : node.getChildren()) pauseAnimations(*child);
}

InstantGifData* findAnimation(engine::Node& node) {
    if (auto* gif = dynamic_cast<InstantGifData*>(&node)) return gif;
    for (const auto& child : node.getChildren())
        if (auto* gif = findAnimation(*child)) return gif;
    return nullptr;
}

// Appends "seconds drawn ticks changes" to `report` once a second: the frames
// the loop drew, the frames it ran, and how often the animation showed a new
// picture, read by the parent to show that every picture was drawn.
void reportFrames(engine::Scene& scene, const std::string& report) {
    struct Counts {
        unsigned long long ticks = 0, changes = 0;
        int shown = -1;
    };
    auto counts = std::make_shared<Counts>();
    InstantGifData* gif = findAnimation(scene);
    scene.schedule(
        [counts, gif](float) {
            ++counts->ticks;
            if (gif && gif->inspectPlayback().frame != counts->shown) {
                counts->shown = gif->inspectPlayback().frame;
                ++counts->changes;
            }
        },
        0, "bench.ticks");
    const auto start = std::chrono::steady_clock::now();
    scene.schedule(
        [report, start, counts](float) {
            if (FILE* f = std::fopen(report.c_str(), "a")) {
                const double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                std::fprintf(f, "%.3f %llu %llu %llu\n", t,
                             static_cast<unsigned long long>(engine::Director::instance().getTotalFrames()),
                             counts->ticks, counts->changes);
                std::fclose(f);
            }
        },
        1.0f, "bench.frames");
}

int runStudyScene(bool playing, const std::string& size, const std::string& dataDir, const char* program) {
    AppDelegate app([playing] {
        auto scene = GameSence560::createScene(1, 1, 1, 1, false);
        if (scene && !playing) pauseAnimations(*scene);
        if (scene && playing && !childReport.empty()) reportFrames(*scene, childReport);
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
    if (childMode == "app") return runStudyScene(false, childSize, childData, program);
    if (childMode == "app-playing") return runStudyScene(true, childSize, childData, program);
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
    std::vector<std::string> args = {self,
                                     "--child=" + mode,
                                     "--child_size=" + size,
                                     "--child_data=" + data,
                                     "--package=" + packageDir,
                                     "--child_report=" + data + "/frames.txt"};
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

// What the playing scene reported over the measured seconds, per second.
struct PlayingRates {
    double drawn = -1, ticks = -1, changes = -1;
};

PlayingRates reportedRates(const std::string& report) {
    PlayingRates rates;
    FILE* f = std::fopen(report.c_str(), "r");
    if (!f) return rates;
    double t = 0, firstT = -1, lastT = -1;
    unsigned long long v[3] = {}, first[3] = {}, last[3] = {};
    while (std::fscanf(f, "%lf %llu %llu %llu", &t, &v[0], &v[1], &v[2]) == 4) {
        if (t < settleSeconds) continue;
        if (firstT < 0) {
            firstT = t;
            std::copy(v, v + 3, first);
        }
        lastT = t;
        std::copy(v, v + 3, last);
    }
    std::fclose(f);
    if (lastT <= firstT) return rates;
    const double span = lastT - firstT;
    rates.drawn = static_cast<double>(last[0] - first[0]) / span;
    rates.ticks = static_cast<double>(last[1] - first[1]) / span;
    rates.changes = static_cast<double>(last[2] - first[2]) / span;
    return rates;
}

void parseFlags(int& argc, char** argv) {
    bench::takeOwnFlags(argc, argv,
                        {{"--package=", [](const char* v) { packageDir = v; }},
                         {"--settle=", [](const char* v) { settleSeconds = std::max(0.5, std::atof(v)); }},
                         {"--seconds=", [](const char* v) { measureSeconds = std::max(1.0, std::atof(v)); }},
                         {"--child=", [](const char* v) { childMode = v; }},
                         {"--child_size=", [](const char* v) { childSize = v; }},
                         {"--child_data=", [](const char* v) { childData = v; }},
                         {"--child_report=", [](const char* v) { childReport = v; }},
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
        const std::string report = data + "/frames.txt";
        std::filesystem::remove(report, ec);
        const double playing = measure(self, "app-playing", size, data);
        const PlayingRates rates = reportedRates(report);
        std::printf("%s: paused study scene %.2f %% of a core; bare SDL event loop %.2f %%; bare SDL loop drawing"
                    " a full-window texture at 40 fps %.2f %%\n",
                    size.c_str(), app, wait, draw);
        std::printf("%s: ratio paused scene / drawing loop %.3fx; paused scene - event loop %+.2f points; goal"
                    " <= %.0f %%: %s\n",
                    size.c_str(), draw > 0 ? app / draw : 0.0, app - wait, kGoalPercent,
                    app >= 0 && app <= kGoalPercent ? "met" : "MISSED");
        std::printf("%s: the same scene with its animation playing: %.2f %% of a core; the loop ran %.1f frames a"
                    " second, the animation showed %.1f new pictures a second and %.1f frames were drawn\n",
                    size.c_str(), playing, rates.ticks, rates.changes, rates.drawn);
        met = met && app >= 0 && app <= kGoalPercent;
    }
    std::filesystem::remove_all(data, ec);
    return 0;
}
