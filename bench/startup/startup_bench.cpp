// Start-up time of the app (process start to its first menu frame, headless)
// against a bare SDL program that loads the same images, both spawned as
// fresh processes in the same run, in turns. Goal: ratio of medians <= 1.5.
#include "scenes/entry/LoadingSence.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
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

/// Runs a program with an argument vector (no shell); its exit status, or -1.
int runProcess(const std::vector<std::string>& args) {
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
    if (waitpid(pid, &status, 0) < 0 || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

struct Samples {
    std::vector<double> bareSeconds;
    std::vector<double> appSeconds;
};

/// Wall time of one run of a program, or a negative value when it failed.
double timeRun(const std::vector<std::string>& args) {
    const auto start = std::chrono::steady_clock::now();
    const int status = runProcess(args);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    if (status != 0) {
        std::fprintf(stderr, "exit status %d from %s\n", status, args[0].c_str());
        return -1;
    }
    return elapsed.count();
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
        double bareSeconds = 0, appSeconds = 0;
        if (bareFirst) {
            bareSeconds = timeRun(bare);
            appSeconds = timeRun(app);
        } else {
            appSeconds = timeRun(app);
            bareSeconds = timeRun(bare);
        }
        bareFirst = !bareFirst;
        if (bareSeconds < 0 || appSeconds < 0) {
            state.SkipWithError("a program failed");
            return;
        }
        state.SetIterationTime(appSeconds);
        samples.bareSeconds.push_back(bareSeconds);
        samples.appSeconds.push_back(appSeconds);
    }
    state.counters["bare_ms"] = median(samples.bareSeconds) * 1e3;
    state.counters["app_ms"] = median(samples.appSeconds) * 1e3;
    state.counters["ratio"] = median(samples.appSeconds) / median(samples.bareSeconds);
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

    std::vector<std::string> bare = {QUILLORA_BARE_SDL_LOAD, "800", "480"};
    for (const auto& name : LoadingSence::preloadImageNames()) bare.push_back(package + "/" + name);
    const std::vector<std::string> app = {QUILLORA_APP_BINARY, "--headless", "--package", package,
                                          "--data", (work / "data").string(), "--size", "800x480",
                                          "--script", script};
    // The first start copies the dictionary; only later starts are measured.
    // One unmeasured run each also brings the files into the page cache.
    runProcess(app);
    runProcess(bare);

    Samples samples;
    benchmark::RegisterBenchmark("AppStartToFirstMenuFrameVersusBareSdlLoad50Png", [&](benchmark::State& s) {
        timePairs(s, bare, app, samples);
    })->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(work);

    if (samples.bareSeconds.empty() || samples.appSeconds.empty()) {
        std::fprintf(stderr, "startup ratio: not measured\n");
        return 1;
    }
    const double bareMedian = median(samples.bareSeconds);
    const double appMedian = median(samples.appSeconds);
    std::printf("startup: bare %.1f ms, app %.1f ms (medians of %zu interleaved runs)\n", bareMedian * 1e3,
                appMedian * 1e3, samples.appSeconds.size());
    std::printf("startup ratio app/bare = %.2f (goal <= 1.50)\n", appMedian / bareMedian);
    return 0;
}
