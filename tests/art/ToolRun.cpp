/*
 * Starts a program with posix_spawn, waits for it to end and returns its exit status with what it
 * wrote to stderr. The text goes through a temporary file, not a pipe, so a child that writes a
 * great deal cannot stall on a full pipe while the parent sits in waitpid.
 */
#include "tests/art/ToolRun.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

ToolOutcome ToolRun::run(const std::string& program, const std::vector<std::string>& arguments) {
    ToolOutcome outcome;
    std::string errTemplate = (std::filesystem::temp_directory_path() / "quillora-tool-stderr-XXXXXX").string();
    const int errFd = mkstemp(errTemplate.data());
    if (errFd < 0) return outcome;
    ::close(errFd);

    std::vector<std::string> argvStorage{program};
    argvStorage.insert(argvStorage.end(), arguments.begin(), arguments.end());
    // These pointers lead into argvStorage, so that vector must not change once they are taken.
    std::vector<char*> argv;
    for (std::string& a : argvStorage) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errTemplate.c_str(), O_WRONLY | O_TRUNC, 0600);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned == 0) {
        int status = 0;
        // A child killed by a signal leaves exitStatus at -1, as does one that never started.
        if (waitpid(pid, &status, 0) == pid && WIFEXITED(status)) outcome.exitStatus = WEXITSTATUS(status);
    }
    std::ifstream err(errTemplate);
    std::ostringstream text;
    text << err.rdbuf();
    outcome.errorOutput = text.str();
    std::remove(errTemplate.c_str());
    return outcome;
}
