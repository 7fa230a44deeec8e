// Start-up time of the app (process start to its first menu frame, headless)
// against a bare SDL program that loads the same images with as many decoder
// threads and the same conversion, both spawned as fresh processes in the
// same run, in turns. Wall time and CPU time (user + system of the process)
// are compared as ratios of medians. Goal: wall ratio <= 1.5.
#include "engine/render/TextureCache.h"
#include "scenes/entry/LoadingSence.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

double seconds(const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
}

/// Runs a program with an argument vector (no shell); its exit status, or -1.
/// `cpuSeconds`, when given, receives the user and system time it used.
int runProcess(const std::vector<std::string>& args, double* cpuSeconds = nullptr) {
    std::vector<char*> argv;
    for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        std::fprintf(stderr, "%s: cannot start (%d)\n", argv[0], rc);
        return -1;
    }
    int status = 0;
    struct rusage usage {};
    if (wait4(pid, &status, 0, &usage) < 0 || !WIFEXITED(status)) return -1;
    if (cpuSeconds) *cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    return WEXITSTATUS(status);
}

struct Run {
    double wall = -1;
    double cpu = -1;
};

struct Samples {
    std::vector<double> bareWall, bareCpu;
    std::vector<double> appWall, appCpu;
};

/// Wall and CPU time of one run of a program; negative when it failed.
Run timeRun(const std::vector<std::string>& args) {
    Run run;
    const auto start = std::chrono::steady_clock::now();
    const int status = runProcess(args, &run.cpu);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    if (status != 0) {
        std::fprintf(stderr, "exit status %d from %s\n", status, args[0].c_str());
        return {};
    }
    run.wall = elapsed.count();
    return run;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

// Each iteration runs both programs back to back, the first one alternating,
// so a change in machine load between them touches both alike; the medians
// keep a stray slow run (another process waking) from deciding the ratio.
void timePairs(benchmark::State& state, const std::vector<std::string>& bare, const std::vector<std::string>& app,
               Samples& samples) {
    bool bareFirst = true;
    for (auto _ : state) {
        Run bareRun, appRun;
        if (bareFirst) {
            bareRun = timeRun(bare);
            appRun = timeRun(app);
        } else {
            appRun = timeRun(app);
            bareRun = timeRun(bare);
        }
        bareFirst = !bareFirst;
        if (bareRun.wall < 0 || appRun.wall < 0) {
            state.SkipWithError("a program failed");
            return;
        }
        state.SetIterationTime(appRun.wall);
        samples.bareWall.push_back(bareRun.wall);
        samples.bareCpu.push_back(bareRun.cpu);
        samples.appWall.push_back(appRun.wall);
        samples.appCpu.push_back(appRun.cpu);
    }
    state.counters["bare_ms"] = median(samples.bareWall) * 1e3;
    state.counters["app_ms"] = median(samples.appWall) * 1e3;
    state.counters["wall_ratio"] = median(samples.appWall) / median(samples.bareWall);
    state.counters["cpu_ratio"] = median(samples.appCpu) / median(samples.bareCpu);
}

} // namespace

int main(int argc, char** argv) {
    const std::string package = QUILLORA_BENCH_PACKAGE_DIR;
    const auto work = std::filesystem::temp_directory_path() / ("quillora-startup-" + std::to_string(getpid()));
    std::filesystem::create_directories(work / "data");
    const std::string script = (work / "to-menu.qs").string();
    // The script starts before the first frame. Frame 1 delivers the image
    // loads (the runner waits for them) and swaps in the menu; frame 2 draws it.
    std::ofstream(script) << "wait 0.05\nexpect scene MenuSence\nquit\n";

    std::vector<std::string> bare = {QUILLORA_BARE_SDL_LOAD, "800", "480",
                                     std::to_string(engine::TextureCache::kLoaderThreads)};
    for (const auto& name : LoadingSence::preloadImageNames()) bare.push_back(package + "/" + name);
    const std::vector<std::string> app = {QUILLORA_APP_BINARY,      "--headless", "--package", package,    "--data",
                                          (work / "data").string(), "--size",     "800x480",   "--script", script};
    // The first start copies the dictionary; only later starts are measured.
    // One unmeasured run each also brings the files into the page cache.
    runProcess(app);
    runProcess(bare);

    Samples samples;
    benchmark::RegisterBenchmark("AppStartToFirstMenuFrameVersusBareSdlLoad50Png",
                                 [&](benchmark::State& s) { timePairs(s, bare, app, samples); })
        ->UseManualTime()
        ->Iterations(20)
        ->Unit(benchmark::kMillisecond);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(work);

    if (samples.bareWall.empty() || samples.appWall.empty()) {
        std::fprintf(stderr, "startup ratio: not measured\n");
        return 1;
    }
    const double bareWall = median(samples.bareWall), appWall = median(samples.appWall);
    const double bareCpu = median(samples.bareCpu), appCpu = median(samples.appCpu);
    std::printf("startup, medians of %zu interleaved runs, %zu decoder threads on both sides:\n",
                samples.appWall.size(), engine::TextureCache::kLoaderThreads);
    std::printf("  wall: bare %.1f ms, app %.1f ms, ratio app/bare = %.2f (goal <= 1.50)\n", bareWall * 1e3,
                appWall * 1e3, appWall / bareWall);
    std::printf("  cpu:  bare %.1f ms, app %.1f ms, ratio app/bare = %.2f\n", bareCpu * 1e3, appCpu * 1e3,
                appCpu / bareCpu);
    return 0;
}
