#include "common/RestoreTransaction.h"

#include "common/AtomicFile.h"
#include "common/DataFolderLock.h"
#include "common/Log.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace common {

namespace {

using Phase = RestoreJournal::Phase;

bool exists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

bool isFolder(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string systemError(const std::string& what) {
    return what + ": " + std::strerror(errno);
}

bool renamePath(const std::string& from, const std::string& to, std::string& error) {
    if (::rename(from.c_str(), to.c_str()) == 0) return true;
    error = systemError("cannot move " + from + " to " + to);
    return false;
}

// A rename is durable only once its folder is flushed.
bool flushFolder(const std::string& folder, std::string& error) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool flushed = fd >= 0 && ::fsync(fd) == 0;
    if (!flushed) error = systemError("cannot flush " + folder);
    if (fd >= 0) ::close(fd);
    return flushed;
}

bool removeTree(const std::string& path, std::string& error) {
    std::error_code ec;
    std::filesystem::remove_all(path, ec); // removes links, never follows them
    if (ec) error = "cannot remove " + path + ": " + ec.message();
    return !ec;
}

bool removeFile(const std::string& path, std::string& error) {
    if (::unlink(path.c_str()) == 0 || errno == ENOENT) return true;
    error = systemError("cannot remove " + path);
    return false;
}

std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return names;
    while (const dirent* entry = ::readdir(dir)) names.emplace_back(entry->d_name);
    ::closedir(dir);
    return names;
}

std::string freshAsideName(const std::string& folder) {
    const std::time_t now = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
    const std::string base = std::string(RestoreJournal::kAsidePrefix) + stamp;
    std::string name = base;
    for (int n = 2; exists(folder + name); ++n) name = base + "-" + std::to_string(n);
    return name;
}

// Puts the current data back: in an undo, first the placed files go back
// into the staging folder (so the names are free and nothing new is lost if
// this is cut short too), then every file moved aside comes back. Once they
// are all back, an undo's journal says "stage", so that a start after a cut
// in the cleaning only removes the staging.
bool putOldDataBack(const std::string& folder, RestoreJournal journal, bool placedMayBeOut, std::string& error) {
    const std::string staging = folder + journal.staging + "/";
    const std::string aside = folder + journal.aside + "/";
    // A name the current data had is the new file only while the old one is
    // still aside: once it is back (an undo cut short), it is the old file and stays.
    const std::set<std::string> moving(journal.moving.begin(), journal.moving.end());
    size_t step = 0;
    RestoreTransaction::killPoint("undo", step);
    if (placedMayBeOut)
        for (const std::string& name : journal.placing) {
            const bool placed =
                exists(folder + name) && !exists(staging + name) && (moving.count(name) == 0 || exists(aside + name));
            if (placed && !renamePath(folder + name, staging + name, error)) return false;
            if (placed) RestoreTransaction::killPoint("undo", ++step);
        }
    for (const std::string& name : journal.moving) {
        if (!exists(aside + name)) continue;
        if (exists(folder + name)) {
            error = folder + name + " is in the way of the file it replaced, kept in " + aside;
            return false;
        }
        if (!renamePath(aside + name, folder + name, error)) return false;
        RestoreTransaction::killPoint("undo", ++step);
    }
    if (::rmdir(aside.c_str()) != 0 && errno != ENOENT && errno != ENOTEMPTY && errno != EEXIST) {
        error = systemError("cannot remove the empty " + aside);
        return false;
    }
    if (!flushFolder(folder, error)) return false;
    journal.phase = Phase::Stage;
    return !placedMayBeOut || journal.write(folder, error);
}

// Puts the rest of the staged files in place; the current data are all aside.
// Then the journal says "clean".
bool putNewDataInPlace(const std::string& folder, RestoreJournal journal, std::string& error) {
    const std::string staging = folder + journal.staging + "/";
    size_t step = 0;
    RestoreTransaction::killPoint("forward", step);
    for (const std::string& name : journal.placing) {
        if (!exists(staging + name)) continue;
        if (!renamePath(staging + name, folder + name, error)) return false;
        RestoreTransaction::killPoint("forward", ++step);
    }
    if (!flushFolder(folder, error)) return false;
    journal.phase = Phase::Clean;
    return journal.write(folder, error);
}

// Removes the staging and the journal once the folder holds one side whole.
bool clean(const std::string& folder, const RestoreJournal& journal, std::string& error) {
    RestoreTransaction::killPoint("clean", 0);
    if (!removeTree(folder + journal.staging, error)) return false;
    RestoreTransaction::killPoint("clean", 1);
    return removeFile(folder + RestoreJournal::kFileName, error) && flushFolder(folder, error);
}

// A staged file missing from both the staging and the folder: the new data
// cannot be completed, the old can still be put back.
bool stagingIsWhole(const std::string& folder, const RestoreJournal& journal) {
    for (const std::string& name : journal.placing)
        if (!exists(folder + journal.staging + "/" + name) && !exists(folder + name)) return false;
    return true;
}

// Staging folders that no journal names: a restore killed before its journal,
// or one that cleaned up only part of the way. They hold only copies.
int removeStrayStagings(const std::string& folder, std::string& error) {
    int removed = 0;
    for (const std::string& name : namesIn(folder)) {
        const bool stray = name.rfind(RestoreJournal::kStagingPrefix, 0) == 0 && isFolder(folder + name);
        const bool journalTemporary =
            name.rfind(RestoreJournal::kFileName, 0) == 0 && AtomicFile::isTemporaryName(name);
        if ((stray && removeTree(folder + name, error)) || (journalTemporary && removeFile(folder + name, error)))
            ++removed;
    }
    return removed;
}

} // namespace

RestoreTransaction::RestoreTransaction(std::string folder, std::vector<std::string> moving,
                                       std::vector<std::string> placing)
    : folder_(std::move(folder)) {
    journal_.moving = std::move(moving);
    journal_.placing = std::move(placing);
    for (const auto* names : {&journal_.moving, &journal_.placing})
        for (const std::string& name : *names)
            if (!RestoreJournal::isPlainName(name) || name == RestoreJournal::kFileName) {
                error_ = folder_ + ": cannot restore over a file named \"" + name + "\"";
                return;
            }
    if (RestoreJournal::presentIn(folder_)) {
        error_ = folder_ + RestoreJournal::kFileName + ": an interrupted restore must be finished first";
        return;
    }
    journal_.aside = freshAsideName(folder_);
    std::string staging = folder_ + std::string(RestoreJournal::kStagingPrefix) + "XXXXXX";
    if (::mkdtemp(staging.data()) == nullptr) {
        error_ = systemError(folder_ + ": cannot prepare the restore");
        return;
    }
    journal_.staging = staging.substr(folder_.size());
    open_ = true;
    if (!writeJournal(Phase::Stage)) takeBack(error_);
}

RestoreTransaction::~RestoreTransaction() {
    if (open_) takeBack("");
}

bool RestoreTransaction::writeJournal(Phase phase) {
    // journal_.phase stays what the disk says, which is what an undo goes by.
    RestoreJournal next = journal_;
    next.phase = phase;
    std::string why;
    if (next.write(folder_, why)) {
        journal_.phase = phase;
        return true;
    }
    error_ = folder_ + RestoreJournal::kFileName + ": " + why;
    return false;
}

bool RestoreTransaction::stage(const std::string& name, std::string_view bytes) {
    if (!open_) return false;
    killPoint("stage", staged_);
    const std::string path = folder_ + journal_.staging + "/" + name;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
    bool written = fd >= 0;
    for (size_t done = 0; written && done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        written = n > 0;
        if (written) done += static_cast<size_t>(n);
    }
    if (!written) error_ = systemError(path);
    if (fd >= 0 && ::close(fd) != 0 && written) {
        error_ = systemError(path);
        written = false;
    }
    if (written) ++staged_;
    return written;
}

bool RestoreTransaction::flushStaging() {
    // Flushing after all the writes lets the system write them out together.
    const std::string staging = folder_ + journal_.staging + "/";
    for (const std::string& name : journal_.placing) {
        const int fd = ::open((staging + name).c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        const bool flushed = fd >= 0 && ::fsync(fd) == 0;
        if (fd >= 0) ::close(fd);
        if (!flushed) {
            error_ = systemError(staging + name);
            return false;
        }
    }
    return flushFolder(staging, error_);
}

bool RestoreTransaction::moveAside() {
    const std::string aside = asidePath();
    if (!journal_.moving.empty() && ::mkdir(aside.c_str(), 0755) != 0) {
        error_ = systemError("cannot make " + aside);
        return false;
    }
    for (size_t i = 0; i < journal_.moving.size(); ++i) {
        const std::string& name = journal_.moving[i];
        if (!renamePath(folder_ + name, aside + name, error_)) return false;
        killPoint("move", i + 1);
    }
    return flushFolder(folder_, error_) && (journal_.moving.empty() || flushFolder(aside, error_));
}

bool RestoreTransaction::placeStaged() {
    const std::string staging = folder_ + journal_.staging + "/";
    for (size_t i = 0; i < journal_.placing.size(); ++i) {
        const std::string& name = journal_.placing[i];
        if (!renamePath(staging + name, folder_ + name, error_)) return false;
        killPoint("place", i + 1);
    }
    return flushFolder(folder_, error_);
}

bool RestoreTransaction::commit() {
    if (!open_) return false;
    killPoint("stage", staged_);
    if (staged_ != journal_.placing.size()) error_ = folder_ + ": the restore did not stage all its files";
    if (!error_.empty() || !flushStaging() || !writeJournal(Phase::Move)) {
        takeBack(error_);
        return false;
    }
    killPoint("move", 0);
    const bool moved = moveAside() && writeJournal(Phase::Place);
    if (moved) killPoint("place", 0);
    if (!moved || !placeStaged() || !writeJournal(Phase::Clean)) {
        takeBack(error_);
        return false;
    }
    open_ = false;
    std::string why;
    if (!clean(folder_, journal_, why))
        error_ = why + " (the restore is complete; the next start removes what is left)";
    return true;
}

void RestoreTransaction::takeBack(const std::string& why) {
    open_ = false;
    // As the next start would, by the phase on disk: only a placing that had
    // begun needs the undo's journal, so that an undo cut short is not finished.
    const Phase phase = journal_.phase;
    if (phase == Phase::Place && !writeJournal(Phase::Undo)) {
        error_ = why + "; it could not be taken back either (" + error_ +
                 "): the next start of Quillora or of quillora-db finishes it";
        return;
    }
    std::string undo;
    if (!putOldDataBack(folder_, journal_, phase == Phase::Place, undo)) {
        error_ =
            why + "; taking it back failed too (" + undo + "): the next start of Quillora or of quillora-db retries";
        return;
    }
    // Before the move nothing of the folder had changed.
    if (!why.empty()) error_ = phase == Phase::Stage ? why : why + "; the previous data is back";
    if (!clean(folder_, journal_, undo)) error_ += " (" + undo + "; the next start removes what is left)";
}

RestoreTransaction::Recovery RestoreTransaction::recover(const std::string& folder, std::string& report) {
    RestoreJournal journal;
    std::string error;
    switch (RestoreJournal::read(folder, journal, error)) {
    case RestoreJournal::Found::Damaged:
        report = error +
                 ": a restore was cut short and its journal cannot be read, so nothing was touched; the "
                 "previous data may be in " +
                 folder + std::string(RestoreJournal::kAsidePrefix) + "*/ and the restored in " + folder +
                 std::string(RestoreJournal::kStagingPrefix) + "*/; move the journal away to open the folder as it is";
        return Recovery::Damaged;
    case RestoreJournal::Found::None: {
        // Only copies: one that cannot be removed keeps nobody out.
        const int removed = removeStrayStagings(folder, error);
        if (removed == 0 && error.empty()) return Recovery::Nothing;
        report = folder + ": removed what a restore cut short before it changed anything had left";
        if (!error.empty())
            report = folder + ": " + error + " (a restore's leftover copies; the next start tries again)";
        return Recovery::RolledBack;
    }
    case RestoreJournal::Found::Read: break;
    }
    const Phase phase = journal.phase;
    const bool forward = phase == Phase::Clean || (phase == Phase::Place && stagingIsWhole(folder, journal));
    bool whole;
    if (forward) {
        whole = phase == Phase::Clean || putNewDataInPlace(folder, journal, error);
    } else {
        journal.phase = Phase::Undo;
        // Stage and move never placed anything; the journal says which names were.
        const bool placedMayBeOut = phase == Phase::Place || phase == Phase::Undo;
        whole = (phase == Phase::Stage || phase == Phase::Move || journal.write(folder, error)) &&
                putOldDataBack(folder, journal, placedMayBeOut, error);
    }
    if (!whole) {
        report = folder + ": an interrupted restore could not be " + (forward ? "finished" : "taken back") + ": " +
                 error + "; the next start tries again";
        return Recovery::Failed;
    }
    report = forward ? folder + ": finished a restore that was cut short; the previous data are in " + folder +
                           journal.aside + "/"
                     : folder + ": took back a restore that was cut short; the data from before it are in place";
    // The folder holds one side whole: what is left only takes room.
    if (clean(folder, journal, error)) removeStrayStagings(folder, error);
    if (!error.empty()) report += " (" + error + "; the next start removes what is left)";
    return forward ? Recovery::Finished : Recovery::RolledBack;
}

RestoreTransaction::Recovery RestoreTransaction::recoverBeforeOpening(const std::string& lockFolder,
                                                                      const std::string& folder, std::string& report) {
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return Recovery::Nothing;
    const DataFolderLock lock = DataFolderLock::tryLock(lockFolder);
    if (lock.outcome() == DataFolderLock::Outcome::HeldElsewhere) {
        if (!RestoreJournal::presentIn(folder)) return Recovery::Nothing;
        report = folder + ": a restore is under way on this folder; try again when it has ended";
        return Recovery::UnderWay;
    }
    if (!lock.held()) {
        report = lock.error();
        return Recovery::Failed;
    }
    return recover(folder, report);
}

bool RestoreTransaction::recoverForTool(const std::string& lockFolder, const std::string& folder, std::ostream& err,
                                        std::string_view tool) {
    std::string report;
    const Recovery recovery = recoverBeforeOpening(lockFolder, folder, report);
    const bool ready = mayOpen(recovery);
    if (!report.empty()) (ready ? logWarning(err, tool) : logError(err, tool)) << report;
    return ready;
}

void RestoreTransaction::killPoint(std::string_view phase, size_t step) {
    // Read every time: the test sets it in a child it forked from a process
    // that may have restored before.
    const char* point = std::getenv("QUILLORA_RESTORE_KILL_AT");
    if (point != nullptr && *point != '\0' && point == std::string(phase) + ":" + std::to_string(step))
        ::raise(SIGKILL);
}

} // namespace common
