/*
 * Connects a child's standard output to a pipe, reads it until the end, then waits for the child
 * and takes the time. The order matters: the parent drops its write end before reading and reads
 * before waiting. Two small owner classes release the descriptors and the spawn actions on every
 * return.
 */
#include "bench/gif/ExternalRun.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// Owns one descriptor, with -1 for none. Copying is disabled because two owners would close the
// same number twice.
class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd() { reset(); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    void reset() {
        if (fd_ >= 0) close(fd_);
        fd_ = -1;
    }

private:
    int fd_;
};

class SpawnActions {
public:
    SpawnActions() { posix_spawn_file_actions_init(&actions_); }
    ~SpawnActions() { posix_spawn_file_actions_destroy(&actions_); }
    SpawnActions(const SpawnActions&) = delete;
    SpawnActions& operator=(const SpawnActions&) = delete;
    posix_spawn_file_actions_t* get() { return &actions_; }

private:
    posix_spawn_file_actions_t actions_;
};

} // namespace

std::optional<ExternalRun::Result> ExternalRun::run(const std::vector<std::string>& argv) {
    int fds[2];
    // O_CLOEXEC keeps both pipe ends out of the child. The duplicate on its standard output does
    // not inherit the flag and stays open.
    if (pipe2(fds, O_CLOEXEC) != 0) {
        std::fprintf(stderr, "gif bench: pipe: %s\n", std::strerror(errno));
        return std::nullopt;
    }
    Fd readEnd(fds[0]);
    Fd writeEnd(fds[1]);
    SpawnActions actions;
    posix_spawn_file_actions_adddup2(actions.get(), writeEnd.get(), STDOUT_FILENO);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, args[0], actions.get(), nullptr, args.data(), environ);
    // While the parent held this end, read would never report the end of the output.
    writeEnd.reset();
    // posix_spawnp returns the error number itself, so errno is not consulted.
    if (spawned != 0) {
        std::fprintf(stderr, "gif bench: cannot run %s: %s\n", args[0], std::strerror(spawned));
        return std::nullopt;
    }
    Result result;
    char buffer[4096];
    // Waiting first could hang: a child that fills the pipe blocks until someone reads.
    for (ssize_t n; (n = read(readEnd.get(), buffer, sizeof buffer)) != 0;) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        result.output.append(buffer, static_cast<size_t>(n));
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    result.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // A child ended by a signal has no exit code and is reported as -1.
    result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}
