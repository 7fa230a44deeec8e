// Start-up time of the app (process start to its first menu frame, headless)
// against a bare SDL program that loads the same images, both spawned as
// fresh processes in the same run. Goal: ratio <= 1.5.
#include "scenes/entry/LoadingSence.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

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

struct Timings {
    double bareSeconds = 0;
    int bareRuns = 0;
    double appSeconds = 0;
    int appRuns = 0;
};

void timeRuns(benchmark::State& state, const std::vector<std::string>& args, double& total, int& runs) {
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const int status = runProcess(args);
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        if (status != 0) {
            state.SkipWithError(("exit status " + std::to_string(status) + " from " + args[0]).c_str());
            return;
        }
        state.SetIterationTime(elapsed.count());
        total += elapsed.count();
        ++runs;
    }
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
    runProcess(app);

    Timings timings;
    benchmark::RegisterBenchmark("BareSdlLoad50Png", [&](benchmark::State& s) {
        timeRuns(s, bare, timings.bareSeconds, timings.bareRuns);
    })->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("AppStartToFirstMenuFrame", [&](benchmark::State& s) {
        timeRuns(s, app, timings.appSeconds, timings.appRuns);
    })->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(work);

    if (timings.bareRuns == 0 || timings.appRuns == 0) {
        std::fprintf(stderr, "startup ratio: not measured\n");
        return 1;
    }
    const double ratio = (timings.appSeconds / timings.appRuns) / (timings.bareSeconds / timings.bareRuns);
    std::printf("startup ratio app/bare = %.2f (goal <= 1.50)\n", ratio);
    return 0;
}
