/*
 * Turns a print request into an argument list, runs the print program with it and reports the
 * outcome. The print methods build the arguments on the calling thread and pass them to start(),
 * which has a background worker call the blocking run(). That reads the program's two output
 * streams to their end, waits for it to exit and fills an Outcome. The outcome then returns to the
 * main thread, where the file is opened and the scene's callback is called if its owner still
 * exists.
 */
#include "app/PracticePrinter.h"

#include "app/GameUtil.h"
#include "app/ProfileSession.h"
#include "app/ReviewAccess.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "engine/services/BackgroundWork.h"
#include "engine/services/Browser.h"
#include "engine/services/Files.h"

#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// Found through the link to the running executable, so the working directory matters only when
// that link cannot be read.
std::string printProgram() {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ((ec ? std::filesystem::current_path(ec) : self.parent_path()) / "quillora-print").string();
}

// The folders are copied when the arguments are built, so entering another child later does not
// redirect a print already started.
std::vector<std::string> withFolders(std::vector<std::string> arguments) {
    const auto& files = engine::Files::instance();
    arguments.insert(arguments.end(), {"--package", files.packageDirectory(), "--data", files.getWritablePath()});
    return arguments;
}

// Both pipes read together, so neither can fill up and stall the program.
void readBoth(int outFd, int errFd, std::string& out, std::string& err) {
    pollfd fds[2] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
    std::string* sinks[2] = {&out, &err};
    int open = 2;
    while (open > 0 && ::poll(fds, 2, -1) >= 0) {
        for (int i = 0; i < 2; ++i) {
            // A closed pipe is reported in revents as a hang-up even though only POLLIN was asked
            // for, so any event leads to a read.
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            char buffer[4096];
            const ssize_t got = ::read(fds[i].fd, buffer, sizeof buffer);
            if (got > 0) {
                sinks[i]->append(buffer, static_cast<size_t>(got));
            } else {
                // Zero is the end of the stream, below zero an error; poll() skips a negative
                // descriptor, so the other pipe can still be read to its end.
                fds[i].fd = -1;
                --open;
            }
        }
    }
}

std::string firstLine(std::string text) {
    if (const size_t end = text.find('\n'); end != std::string::npos) text.resize(end);
    return text;
}

} // namespace

std::vector<std::string> PracticePrinter::lessonArguments(int book, int type, int lesson) {
    // Only type 2 selects the write table; every other value gives "szb".
    return withFolders({"lesson", "--book", std::to_string(book), "--table", type == 2 ? "xzb" : "szb", "--lesson",
                        std::to_string(lesson)});
}

std::vector<std::string> PracticePrinter::reportArguments(int weeks, const std::string& childName) {
    // The data folder handed over is the running child's records folder.
    return withFolders(
        {"report", "--weeks", std::to_string(weeks), "--today", reviewToday().iso(), "--name", childName});
}

std::vector<std::string> PracticePrinter::charactersArguments(const std::string& characters, const std::string& title) {
    return withFolders({"characters", characters, "--title", title});
}

std::vector<std::string> PracticePrinter::recordArguments(bool search, int id, const std::string& childName) {
    return withFolders({"record", std::to_string(id), "--module", search ? "search" : "textbook", "--name", childName});
}

PracticePrinter::Outcome PracticePrinter::run(const std::vector<std::string>& arguments) {
    const std::string program = printProgram();
    std::vector<std::string> words = {program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // These pointers lead into the strings of `words`, which must not change or go away before the
    // spawn. The list starts with the program itself and ends with a null pointer, as the spawn
    // call requires.
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    int out[2], err[2];
    // Close-on-exec keeps these descriptors out of other programs started meanwhile; an inherited
    // write end would hold the pipe open and delay its end. The copies made by dup2 below lose the
    // flag, so the print program keeps its output and error streams.
    if (::pipe2(out, O_CLOEXEC) != 0) return {false, {}, "no pipe"};
    if (::pipe2(err, O_CLOEXEC) != 0) {
        ::close(out[0]);
        ::close(out[1]);
        return {false, {}, "no pipe"};
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
    pid_t child = -1;
    const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    ::close(err[1]);
    Outcome outcome;
    std::string printed, complaint;
    // The parent's own write ends are closed by now; with them open the pipes would never report
    // their end and this call would not return.
    if (spawned == 0) readBoth(out[0], err[0], printed, complaint);
    ::close(out[0]);
    ::close(err[0]);
    int status = -1;
    // Returns before waitpid(), as there is no child to wait for.
    if (spawned != 0) return {false, {}, program + ": cannot be started"};
    ::waitpid(child, &status, 0);
    // Success takes a normal exit, status 0 and some output, because the first printed line is the
    // path; a run that exits with 0 but prints nothing counts as failed.
    outcome.written = WIFEXITED(status) && WEXITSTATUS(status) == 0 && !printed.empty();
    if (outcome.written)
        outcome.path = firstLine(printed);
    else
        outcome.error = complaint.empty() ? "quillora-print failed" : firstLine(complaint);
    return outcome;
}

// The result says only whether the work was accepted; how the print went arrives later through
// `done`.
bool PracticePrinter::start(std::vector<std::string> arguments, const std::weak_ptr<void>& owner, Done done) {
    engine::Scheduler* scheduler = engine::Director::instance().getScheduler();
    return engine::BackgroundWork::instance().run([arguments = std::move(arguments), owner, done, scheduler] {
        Outcome outcome = run(arguments);
        // Still a token of background work here, so a headless run waits for
        // the outcome before its next script step.
        scheduler->performFunctionInMainThread([outcome, owner, done] {
            // The file is opened even when the asking scene has gone; only the callback depends on
            // the owner, since it may use things that belong to the scene.
            if (outcome.written) engine::Browser::openFile(outcome.path);
            if (!owner.expired()) done(outcome);
        });
    });
}

bool PracticePrinter::printLesson(int book, int type, int lesson, const std::weak_ptr<void>& owner, Done done) {
    return start(lessonArguments(book, type, lesson), owner, std::move(done));
}

bool PracticePrinter::printRecord(bool search, int id, const std::weak_ptr<void>& owner, Done done) {
    // With no child entered the name is passed on empty.
    const auto child = ProfileSession::instance().current();
    return start(recordArguments(search, id, child ? child->name : std::string()), owner, std::move(done));
}

bool PracticePrinter::printReport(int weeks, const std::string& childName, const std::weak_ptr<void>& owner,
                                  Done done) {
    return start(reportArguments(weeks, childName), owner, std::move(done));
}

bool PracticePrinter::printCharacters(const std::string& characters, const std::string& title,
                                      const std::weak_ptr<void>& owner, Done done) {
    return start(charactersArguments(characters, title), owner, std::move(done));
}

std::string PracticePrinter::notice(const Outcome& outcome) {
    if (!outcome.written) return GameUtil::getText("print_failed");
    return GameUtil::getText("print_saved") + shownPath(outcome.path);
}

std::string PracticePrinter::shownPath(const std::string& path) {
    // The whole path while it fits on the strip; a longer one keeps the
    // folder and the file a parent looks for, marked as cut so that it never
    // reads as a path relative to somewhere else.
    constexpr size_t kLongestWhole = 40;
    const std::filesystem::path file(path);
    // The limit counts bytes, so a name outside ASCII reaches it with fewer characters.
    // "/data/records/child2/sheets/lesson-12-of-book-3.pdf" has 51 and is shown as
    // "…/sheets/lesson-12-of-book-3.pdf".
    if (path.size() <= kLongestWhole || !file.has_parent_path()) return path;
    const std::string folder = file.parent_path().filename().string();
    // The folder is empty for a file directly under the root, which then gets no second slash.
    return "\u2026/" + (folder.empty() ? "" : folder + "/") + file.filename().string();
}
