// How the scenes that list a child's work grow with it: data folders of 10,
// 1,000 and 10,000 search history entries, search sheets and practice
// records are written with the app's own record store, and each listing
// scene is opened in a fresh process (a cold start, as the child meets it)
// against the built package, drawing into a software window. Reported per
// scene and size: the open time (build and first frame), the mean frame
// time of the next frames, the peak resident memory, and the growth ratio
// 10,000 / 10 measured in the same run. Also: when the pictures the scene
// loads off the main thread are in, and, after jumps to twenty places over
// the list (each settled), the frame right after a jump, the slowest frame
// while pictures came in, and the peak memory. The fps goal is read on the
// slowest of the frames measured.
// Goals: open <= 100 ms, frames >= 40 fps, memory <= 150 MB, growth <= 3x.
//
//   bench_scaling [--package=DIR] [--data_dir=DIR] [--sizes=10,1000,10000] [--frames=N] [--size=WxH]
//                 [--keep_data] (leaves the data folders, to open them in the app)
//
// A scene that runs out of its memory limit (--memory_limit_mib, 4096) or
// takes longer than a minute is reported as failed, and the run goes on.

#include "bench/scaling/DataFolderBuilder.h"
#include "bench/support/OwnFlags.h"
#include "bench/support/SoftwareWindow.h"

#include "data/SqliteManager.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/services/BackgroundWork.h"
#include "engine/services/Configuration.h"
#include "engine/services/Files.h"
#include "engine/services/Settings.h"
#include "engine/ui/ListView.h"
#include "scenes/search/Game626GameSence.h"
#include "scenes/search/Game626RecordSence.h"
#include "scenes/textbook/GameSence560Record.h"
#include "scenes/textbook/GameSence560RecordDetail.h"

#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

std::string packageDir = QUILLORA_SCALING_PACKAGE;
std::string dataRoot = "/tmp";
std::vector<int> sizes = {10, 1000, 10000};
int frameCount = 40;
int width = 800;
int height = 480;
long memoryLimitMiB = 4096;
bool keepData = false;
// Set in a child: the scene to open and the folder it reads.
std::string childScene;
std::string childDir;

constexpr float kFrame = 1.0f / 40;
constexpr double kOpenGoalMs = 100;
constexpr double kFrameGoalMs = 25;
constexpr double kMemoryGoalMiB = 150;
constexpr double kGrowthGoal = 3;

struct Figures {
    bool ok = false;
    std::string failure;
    double openMs = 0;
    double frameMs = 0;
    double peakMiB = 0;
    double settledMs = 0;
    double jumpFrameMs = 0;
    double slowestMs = 0;
};

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

long peakResidentKiB() {
    long kib = 0;
    if (FILE* f = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, f))
            if (std::sscanf(line, "VmHWM: %ld kB", &kib) == 1) break;
        std::fclose(f);
    }
    return kib;
}

int newestId(const char* table) {
    SqliteManager records(engine::Files::instance().getWritablePath());
    int id = 0;
    if (records.openOrCreateSqliteDatebase()) {
        const auto rows = records.searchData(std::string("select max(id) as id from ") + table);
        if (!rows.empty()) id = std::atoi(rows.front().at("id").c_str());
    }
    records.closeDataBase();
    return id;
}

// The scenes that list what the child made, each built as its button opens it.
const std::vector<std::pair<std::string, std::function<std::shared_ptr<engine::Scene>()>>>& scenes() {
    static const std::vector<std::pair<std::string, std::function<std::shared_ptr<engine::Scene>()>>> list = {
        {"search (history strip)",
         [] { return Game626GameSence::createScene(1, false, newestId("t_searchfont_game626"), "永"); }},
        {"search writing records",
         [] { return Game626RecordSence::createScene(1, newestId("t_searchfont_game626"), "永"); }},
        {"textbook records list", [] { return GameSence560Record::createScene(1, 1, 1, 1, false); }},
        {"textbook record detail",
         [] { return GameSence560RecordDetail::createScene(1, 1, 1, 1, false, newestId("t_record_game560")); }},
    };
    return list;
}

void useFolder(const std::string& dir) {
    auto& files = engine::Files::instance();
    files.setPackageDirectory(packageDir);
    files.setWritablePath(dir + "/");
    engine::Settings::instance().load(files.getWritablePath());
    engine::Configuration::instance().loadConfigFile(files.fullPathForFilename("strings.plist"));
}

// True when no picture or other work of the scene is still on its way.
bool settled() {
    auto& director = engine::Director::instance();
    return engine::BackgroundWork::instance().pending() == 0 && director.getTextureCache()->pendingAsyncLoads() == 0 &&
           director.getScheduler()->queuedMainThreadFunctions() == 0;
}

// The slowest frame drawn while pictures came in, after the open and after each jump.
double slowestSettlingFrameMs = 0;

void timedFrame() {
    const auto start = Clock::now();
    engine::Director::instance().drawFrame(kFrame);
    slowestSettlingFrameMs = std::max(slowestSettlingFrameMs, msSince(start));
}

// Draws frames until what the scene loads off the main thread is in; the milliseconds that took.
double framesUntilSettled() {
    const auto start = Clock::now();
    for (int i = 0; i < 2000 && !settled(); ++i) {
        timedFrame();
        usleep(1000);
    }
    timedFrame();
    return msSince(start);
}

engine::ListView* findList(engine::Node& node) {
    if (auto* list = dynamic_cast<engine::ListView*>(&node)) return list;
    for (const auto& child : node.getChildren())
        if (auto* list = findList(*child)) return list;
    return nullptr;
}

// Jumps the scene's list to twenty places spread over it, each shown until
// its pictures are in: the mean time of a frame drawn right after a jump
// (the frame that makes the items now in view). Memory is read after it.
double framesAcrossTheList(engine::Scene& scene) {
    engine::ListView* list = findList(scene);
    if (!list || list->getItemCount() == 0) return 0;
    double total = 0;
    constexpr int kJumps = 20;
    for (int j = 1; j <= kJumps; ++j) {
        const long index = static_cast<long>(list->getItemCount() - 1) * j / kJumps;
        list->jumpToItem(index, engine::Vec2(0.5f, 0.5f), engine::Vec2(0.5f, 0.5f));
        const auto start = Clock::now();
        engine::Director::instance().drawFrame(kFrame);
        total += msSince(start);
        framesUntilSettled();
    }
    return total / kJumps;
}

// In the child: opens the scene, draws the frames, prints "open frame peak".
int runChild() {
    const rlim_t limit = static_cast<rlim_t>(memoryLimitMiB) << 20;
    const rlimit memory{limit, limit};
    setrlimit(RLIMIT_AS, &memory);
    alarm(60);
    useFolder(childDir);
    bench::SoftwareWindow window(width, height);
    for (const auto& [name, make] : scenes()) {
        if (name != childScene) continue;
        auto& director = engine::Director::instance();
        const auto start = Clock::now();
        director.runWithScene(make());
        director.drawFrame(kFrame);
        const double open = msSince(start);
        const double settled = open + framesUntilSettled();
        const auto framesStart = Clock::now();
        for (int i = 0; i < frameCount; ++i) director.drawFrame(kFrame);
        const double frame = msSince(framesStart) / frameCount;
        const double jumpFrame = framesAcrossTheList(*director.getRunningScene());
        std::printf("%.3f %.3f %.1f %.3f %.3f %.3f\n", open, frame, peakResidentKiB() / 1024.0, settled, jumpFrame,
                    slowestSettlingFrameMs);
        std::fflush(stdout);
        return 0;
    }
    std::fprintf(stderr, "bench_scaling: no scene %s\n", childScene.c_str());
    return 1;
}

// Runs this program again to open `scene` over `dir` and reads its figures.
Figures measureInChild(const std::string& self, const std::string& scene, const std::string& dir) {
    Figures figures;
    int out[2];
    if (pipe(out) != 0) return figures;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<std::string> args = {self,
                                     "--child_scene=" + scene,
                                     "--child_dir=" + dir,
                                     "--package=" + packageDir,
                                     "--frames=" + std::to_string(frameCount),
                                     "--size=" + std::to_string(width) + "x" + std::to_string(height),
                                     "--memory_limit_mib=" + std::to_string(memoryLimitMiB)};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string text;
    char buffer[256];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
    close(out[0]);
    if (spawned != 0) {
        figures.failure = std::strerror(spawned);
        return figures;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    std::istringstream in(text);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
        (in >> figures.openMs >> figures.frameMs >> figures.peakMiB >> figures.settledMs >> figures.jumpFrameMs >>
         figures.slowestMs)) {
        figures.ok = true;
    } else if (WIFSIGNALED(status)) {
        figures.failure = std::string("killed by ") + strsignal(WTERMSIG(status));
    } else {
        figures.failure = "exit status " + std::to_string(WEXITSTATUS(status));
    }
    return figures;
}

std::string makeFolder(int count) {
    std::string pattern = dataRoot + "/bench-scaling-" + std::to_string(count) + "-XXXXXX";
    if (!mkdtemp(pattern.data())) {
        std::perror(pattern.c_str());
        return {};
    }
    std::error_code ec;
    std::filesystem::copy_file(packageDir + "/zidian_v3.db3", pattern + "/zidian_v3.db3", ec);
    useFolder(pattern);
    if (ec || !bench::DataFolderBuilder(pattern, width, height).fill(count)) return {};
    return pattern;
}

std::string describe(const Figures& f) {
    char line[240];
    if (!f.ok) return "FAILED (" + f.failure + ")";
    std::snprintf(line, sizeof line,
                  "open %7.1f ms  pictures in %6.1f ms  frame %5.2f ms  after a jump %5.2f ms  slowest %5.2f ms  peak "
                  "%6.1f MiB",
                  f.openMs, f.settledMs, f.frameMs, f.jumpFrameMs, f.slowestMs, f.peakMiB);
    return line;
}

const char* verdict(bool met) {
    return met ? "met" : "MISSED";
}

void report(const std::map<std::string, std::map<int, Figures>>& results) {
    std::printf("\n%-26s %7s  figures\n", "scene", "size");
    for (const auto& [scene, make] : scenes()) {
        const auto& bySize = results.at(scene);
        for (int n : sizes) std::printf("%-26s %7d  %s\n", scene.c_str(), n, describe(bySize.at(n)).c_str());
    }
    const int smallest = sizes.front();
    const int largest = sizes.back();
    std::printf("\ngrowth %d / %d (goal <= %.0fx) and goals at %d (open <= %.0f ms, frame <= %.0f ms, memory <= %.0f "
                "MiB):\n",
                largest, smallest, kGrowthGoal, largest, kOpenGoalMs, kFrameGoalMs, kMemoryGoalMiB);
    for (const auto& [scene, make] : scenes()) {
        const Figures& small = results.at(scene).at(smallest);
        const Figures& large = results.at(scene).at(largest);
        if (!small.ok || !large.ok) {
            std::printf("%-26s MISSED: it did not open at %d\n", scene.c_str(), small.ok ? largest : smallest);
            continue;
        }
        const double openGrowth = large.openMs / small.openMs;
        const double slowestFrame = std::max({large.frameMs, large.jumpFrameMs, large.slowestMs});
        const double frameGrowth = large.frameMs / small.frameMs;
        std::printf("%-26s open %.2fx %s, frame %.2fx %s; open %s, fps %.0f %s, memory %s\n", scene.c_str(), openGrowth,
                    verdict(openGrowth <= kGrowthGoal), frameGrowth, verdict(frameGrowth <= kGrowthGoal),
                    verdict(large.openMs <= kOpenGoalMs), 1000 / slowestFrame, verdict(slowestFrame <= kFrameGoalMs),
                    verdict(large.peakMiB <= kMemoryGoalMiB));
    }
}

void parseFlags(int& argc, char** argv) {
    bench::takeOwnFlags(argc, argv,
                        {{"--package=", [](const char* v) { packageDir = v; }},
                         {"--data_dir=", [](const char* v) { dataRoot = v; }},
                         {"--frames=", [](const char* v) { frameCount = std::max(1, std::atoi(v)); }},
                         {"--memory_limit_mib=", [](const char* v) { memoryLimitMiB = std::max(64L, std::atol(v)); }},
                         {"--size=", [](const char* v) { std::sscanf(v, "%dx%d", &width, &height); }},
                         {"--child_scene=", [](const char* v) { childScene = v; }},
                         {"--child_dir=", [](const char* v) { childDir = v; }},
                         {"--keep_data", [](const char*) { keepData = true; }},
                         {"--sizes=", [](const char* v) {
                              sizes.clear();
                              std::istringstream in(v);
                              for (std::string n; std::getline(in, n, ',');)
                                  if (std::atoi(n.c_str()) > 0) sizes.push_back(std::atoi(n.c_str()));
                              std::sort(sizes.begin(), sizes.end());
                          }}});
}

} // namespace

int main(int argc, char** argv) {
    parseFlags(argc, argv);
    if (!childScene.empty()) return runChild();
    if (!std::filesystem::exists(packageDir + "/zidian_v3.db3")) {
        std::fprintf(stderr, "bench_scaling: no package at %s (use --package=DIR)\n", packageDir.c_str());
        return 1;
    }
    if (sizes.empty()) {
        std::fprintf(stderr, "bench_scaling: --sizes names no size\n");
        return 1;
    }
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::map<std::string, std::map<int, Figures>> results;
    std::vector<std::string> folders;
    int status = 0;
    for (int n : sizes) {
        const auto start = Clock::now();
        const std::string dir = makeFolder(n);
        if (dir.empty()) {
            status = 1;
            break;
        }
        folders.push_back(dir);
        std::printf("data folder of %d written in %.1f s\n", n, msSince(start) / 1000);
        for (const auto& [scene, make] : scenes()) {
            results[scene][n] = measureInChild(self, scene, dir);
            std::printf("  %-26s %s\n", scene.c_str(), describe(results[scene][n]).c_str());
            std::fflush(stdout);
        }
    }
    if (status == 0) report(results);
    for (const auto& dir : folders) {
        std::error_code ec;
        if (keepData)
            std::printf("kept %s\n", dir.c_str());
        else
            std::filesystem::remove_all(dir, ec);
    }
    return status;
}
