/*
 * Writes an output through a locked temporary beside it and gives it its real name only once the
 * contents are flushed. The constructor checks the name, clears leftovers and opens the temporary;
 * write() fills it, and commit() or commitAsNew() puts it in place. The open descriptor carries
 * both the lock and the state: failures that go through failWith() record the reason and call
 * discard(), after which isOpen() is false and later calls keep the first error. The sweep for
 * leftovers relies on that lock to tell a live writer from a dead one.
 */
#include "common/OutputFile.h"

#include "common/AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace common {

namespace {

std::string kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a plain file";
}

std::string fileNameOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The exact length keeps apart outputs that share a beginning: for "a.pdf" a temporary has 5 + 5 +
// 6 = 16 characters, so "a.pdf.x.tmp-a81XzQ" with 18 is left to "a.pdf.x".
bool isTemporaryOf(const std::string& name, const std::string& base) {
    return name.size() > base.size() && name.compare(0, base.size(), base) == 0 && AtomicFile::isTemporaryName(name) &&
           name.size() == base.size() + AtomicFile::kTemporaryInfix.size() + 6;
}

struct DirCloser {
    void operator()(DIR* dir) const { ::closedir(dir); }
};

// One leftover: removed only when it is ours, old, and nobody holds its lock.
// The name is checked to be the file locked right before it goes, so a file a
// new run put there meanwhile is not the one removed.
bool removeIfStale(int folderFd, const char* name) {
    // O_NOFOLLOW makes a symbolic link fail to open, and O_NONBLOCK keeps a named pipe without a
    // writer from blocking the sweep.
    const int fd = ::openat(folderFd, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat held {};
    bool removed = false;
    // The lock is tried last, so a file that is too young or belongs to another user is never
    // locked here, not even briefly. The age test is strict: a file exactly 10 seconds old stays.
    if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && held.st_uid == ::geteuid() &&
        held.st_mtime + OutputFile::kStaleAfterSeconds < std::time(nullptr) && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        struct stat named {};
        removed = ::fstatat(folderFd, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_dev == held.st_dev &&
                  named.st_ino == held.st_ino && ::unlinkat(folderFd, name, 0) == 0;
    }
    ::close(fd);
    return removed;
}

} // namespace

// Looks at the name itself first and follows a link only afterwards, so the message can tell a
// folder from a link to one. The result is the rest of a sentence, which callers put after the
// path.
std::string OutputFile::refusal(const std::string& path) {
    struct stat named {};
    if (::lstat(path.c_str(), &named) != 0) {
        // Absent (or under a missing folder): creating the temporary says what is wrong.
        if (errno == ENOENT || errno == ENOTDIR) return {};
        return std::string("cannot be looked at: ") + std::strerror(errno);
    }
    if (S_ISREG(named.st_mode)) return {};
    if (!S_ISLNK(named.st_mode)) return "is " + kindOf(named.st_mode) + ", not a regular file";
    struct stat linked {};
    if (::stat(path.c_str(), &linked) != 0) return "is a symbolic link to nothing, not a regular file";
    if (S_ISREG(linked.st_mode)) return {};
    return "is a symbolic link to " + kindOf(linked.st_mode) + ", not a regular file";
}

size_t OutputFile::removeStaleTemporaries(const std::string& path) {
    const std::string base = fileNameOf(path);
    // A path ending in a slash leaves no base name to match against.
    if (base.empty()) return 0;
    const std::unique_ptr<DIR, DirCloser> folder(::opendir(AtomicFile::folderOf(path).c_str()));
    if (!folder) return 0;
    size_t removed = 0;
    while (const dirent* entry = ::readdir(folder.get())) {
        if (isTemporaryOf(entry->d_name, base) && removeIfStale(::dirfd(folder.get()), entry->d_name)) ++removed;
    }
    return removed;
}

OutputFile::OutputFile(std::string path, Placement placement, mode_t mode, Leftovers leftovers)
    : path_(std::move(path)) {
    // Without a file name the temporary pattern would have nothing to stand for, so this is
    // refused before the folder is touched.
    if (path_.empty() || path_.back() == '/') {
        failWith(path_.empty() ? "\"\"" : path_, "names no file; nothing was written");
        return;
    }
    if (placement == Placement::Replace) {
        if (const std::string why = refusal(path_); !why.empty()) {
            failWith(path_, why + "; nothing was written");
            return;
        }
        // A replaced file keeps who may read it (a backup made private stays private).
        struct stat existing {};
        // stat() follows a link, so the permissions come from the file it points to. They override
        // the mode argument, and the mask keeps only the read, write and execute bits.
        if (::stat(path_.c_str(), &existing) == 0) mode = existing.st_mode & 0777;
    }
    if (leftovers == Leftovers::Removed) removeStaleTemporaries(path_);
    temporary_ = AtomicFile::temporaryPattern(path_);
    fd_ = ::mkostemp(temporary_.data(), O_CLOEXEC);
    if (fd_ < 0) {
        const int err = errno;
        // No file was created, so the name is cleared before fail() reaches discard(), which would
        // otherwise try to unlink it.
        temporary_.clear();
        fail("cannot create a temporary file beside it", err);
        return;
    }
    // Held until the file is in place or this run dies: the next run's sweep
    // leaves a locked temporary alone.
    if (::flock(fd_, LOCK_EX) != 0) {
        fail("cannot lock its temporary file", errno);
        return;
    }
    // mkostemp() makes the file private to its owner; the output should not be.
    if (::fchmod(fd_, mode) != 0) fail("cannot set permissions", errno);
}

OutputFile::~OutputFile() {
    discard();
}

// Can be called repeatedly: an empty name and a descriptor of -1 mark what is already gone. The
// name goes before the descriptor is closed, so the lock is still held while the file can be
// found.
void OutputFile::discard() {
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
    temporary_.clear();
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

bool OutputFile::fail(const std::string& step, int err) {
    return failWith(path_, step + ": " + std::strerror(err));
}

// Returns false so that callers can fail in one return statement. A folder given as "out" yields
// "out: is a folder, not a regular file; nothing was written" in error_ and the part after the
// path in reason_.
bool OutputFile::failWith(const std::string& path, const std::string& reason) {
    reason_ = reason;
    error_ = path + ": " + reason;
    discard();
    return false;
}

bool OutputFile::write(const void* data, size_t size) {
    if (fd_ < 0) {
        // An earlier failure keeps its message; the general one is only for an object that was
        // closed without an error, as after a commit.
        if (error_.empty()) failWith(path_, "not open for writing");
        return false;
    }
    const auto* bytes = static_cast<const unsigned char*>(data);
    // write() may take fewer bytes than asked: if 4 of 10 are written, the loop goes on with the
    // remaining 6. An interrupted call is repeated with nothing advanced.
    while (size > 0) {
        const ssize_t written = ::write(fd_, bytes, size);
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return fail("write failed", errno);
        bytes += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

bool OutputFile::flushForPlacing() {
    if (fd_ < 0) {
        if (error_.empty()) failWith(path_, "not open for writing");
        return false;
    }
    // Also what a library wrote by name: fsync() flushes the file, not the descriptor.
    if (::fsync(fd_) != 0) return fail("cannot flush the new contents", errno);
    return true;
}

bool OutputFile::commit() {
    if (!flushForPlacing()) return false;
    // Checked again right before the rename: the name may have changed while we wrote.
    if (const std::string why = refusal(path_); !why.empty()) return failWith(path_, why + "; nothing was written");
    if (::rename(temporary_.c_str(), path_.c_str()) != 0) return fail("cannot rename the new file into place", errno);
    // After the rename the temporary's name no longer exists, so it is cleared and discard() only
    // closes the descriptor.
    temporary_.clear();
    std::string warning;
    AtomicFile::flushFolderOf(path_, warning);
    discard();
    return true;
}

bool OutputFile::commitAsNew(const std::string& freshPath) {
    nameTaken_ = false;
    if (!flushForPlacing()) return false;
    if (::link(temporary_.c_str(), freshPath.c_str()) != 0) {
        const int err = errno;
        // The one failure that keeps the temporary and its descriptor: the caller can call again
        // with another name without writing the contents anew.
        if (err == EEXIST) {
            nameTaken_ = true;
            reason_ = "the name is taken";
            error_ = freshPath + ": " + reason_;
            return false;
        }
        return failWith(freshPath, std::string("cannot put the new file there: ") + std::strerror(err));
    }
    std::string warning;
    AtomicFile::flushFolderOf(freshPath, warning);
    // The contents now have two names; unlinking the temporary one leaves the file under
    // freshPath.
    discard();
    return true;
}

bool OutputFile::writeWhole(const std::string& path, std::string_view bytes, std::string& error, Leftovers leftovers) {
    // Each step runs only if the one before it succeeded, so the error passed on belongs to the
    // first that failed.
    OutputFile file(path, Placement::Replace, 0644, leftovers);
    if (file.isOpen() && file.write(bytes.data(), bytes.size()) && file.commit()) return true;
    error = file.error();
    return false;
}

} // namespace common
