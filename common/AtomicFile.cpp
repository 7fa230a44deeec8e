#include "common/AtomicFile.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace common {

namespace {

// mkostemp() requires the name to end in exactly six X characters.
constexpr size_t kRandomLength = 6;

std::string reason(const char* step, int err) {
    return std::string(step) + ": " + std::strerror(err);
}

// Without flushing the folder the rename itself may be lost on power failure.
bool flushFolder(const std::string& path, std::string& warning) {
    const int fd = ::open(AtomicFile::folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 || ::fsync(fd) != 0) {
        warning = reason("cannot flush its folder", errno);
        if (fd >= 0) ::close(fd);
        return false;
    }
    ::close(fd);
    return true;
}

// Overwrites the X characters in `pattern` with the name chosen, so the caller's string becomes
// the real path.
int createUnique(std::string& pattern) {
    return ::mkostemp(pattern.data(), O_CLOEXEC);
}

} // namespace

AtomicFile::AtomicFile(std::string target, mode_t mode) : target_(std::move(target)) {
    temporary_ = temporaryPattern(target_);
    fd_ = createUnique(temporary_);
    if (fd_ < 0) {
        error_ = reason("cannot create a temporary file", errno);
        temporary_.clear();
        return;
    }
    // mkostemp() makes the file private to its owner; the replaced file was not.
    if (::fchmod(fd_, mode) != 0) fail("cannot set permissions");
}

// Takes a name chosen by the caller. Here `mode` is narrowed by the umask, while the other
// constructor sets it exactly with fchmod().
AtomicFile::AtomicFile(std::string target, std::string temporary, mode_t mode)
    : target_(std::move(target)), temporary_(std::move(temporary)) {
    // Unlinked first so that a hard link or symbolic link of that name is
    // replaced rather than written through.
    if (::unlink(temporary_.c_str()) != 0 && errno != ENOENT) {
        error_ = reason("cannot remove an old temporary file", errno);
        temporary_.clear();
        return;
    }
    // O_EXCL makes the open fail if something has taken the name again since the unlink.
    fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
    if (fd_ < 0) {
        error_ = reason("cannot create a temporary file", errno);
        temporary_.clear();
    }
}

AtomicFile::~AtomicFile() {
    discard();
}

// Resetting both members makes a repeated call do nothing, so the destructor can follow fail() or
// commit().
void AtomicFile::discard() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
    temporary_.clear();
}

bool AtomicFile::fail(const char* step) {
    // errno has to be read before discard(), whose close() and unlink() may change it.
    error_ = reason(step, errno);
    discard();
    return false;
}

// write() may accept only part of the data: if 4 of 10 bytes go out, the next round starts at byte
// 4 with 6 left. A call after a failure returns false and keeps the first error.
bool AtomicFile::write(const void* data, size_t size) {
    if (fd_ < 0) {
        if (error_.empty()) error_ = "not open for writing";
        return false;
    }
    const auto* bytes = static_cast<const unsigned char*>(data);
    while (size > 0) {
        const ssize_t written = ::write(fd_, bytes, size);
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return fail("write failed");
        bytes += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

bool AtomicFile::commit() {
    if (fd_ < 0) {
        if (error_.empty()) error_ = "not open for writing";
        return false;
    }
    // Flushed before the rename, or a power failure could leave the target name on incomplete
    // contents.
    if (::fsync(fd_) != 0) return fail("cannot flush the new contents");
    // Given up before close(), so that discard() does not close the same descriptor again if
    // close() fails.
    const int fd = fd_;
    fd_ = -1;
    // close() can report a delayed write error (NFS, quotas): the file is then not whole.
    if (::close(fd) != 0) return fail("close failed");
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) return fail("cannot rename the new file into place");
    // The temporary name no longer exists, so the destructor has nothing to remove.
    temporary_.clear();
    // The new file is already in place, so a failure here is only a warning and commit() still
    // succeeds.
    flushFolder(target_, warning_);
    return true;
}

// `error` is set only on failure, when the destructor also removes what was written.
bool AtomicFile::writeWhole(const std::string& target, std::string_view bytes, std::string& error) {
    AtomicFile file(target);
    if (file.isOpen() && file.write(bytes.data(), bytes.size()) && file.commit()) return true;
    error = file.error();
    return false;
}

// Uses up `temporary` either way: it is renamed to `target`, or unlinked on failure.
bool AtomicFile::publish(const std::string& temporary, const std::string& target, std::string& error) {
    // The writer may not have flushed, so the flush happens here, right
    // before the rename makes the contents visible under the real name.
    const int fd = ::open(temporary.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || ::fsync(fd) != 0) {
        error = reason("cannot flush the finished file", errno);
        if (fd >= 0) ::close(fd);
        ::unlink(temporary.c_str());
        return false;
    }
    ::close(fd);
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        error = reason("cannot rename the finished file into place", errno);
        ::unlink(temporary.c_str());
        return false;
    }
    std::string warning;
    flushFolder(target, warning);
    return true;
}

std::string AtomicFile::reserveTemporary(const std::string& target, std::string& error) {
    std::string temporary = temporaryPattern(target);
    const int fd = createUnique(temporary);
    if (fd < 0) {
        error = reason("cannot create a temporary file", errno);
        return {};
    }
    if (::fchmod(fd, 0644) != 0 || ::close(fd) != 0) {
        error = reason("cannot prepare a temporary file", errno);
        ::unlink(temporary.c_str());
        return {};
    }
    return temporary;
}

// Matches names by shape alone: some target name, the infix, then six letters or digits. The
// strict size check rejects a bare infix and suffix with no target name in front.
bool AtomicFile::isTemporaryName(std::string_view fileName) {
    if (fileName.size() <= kTemporaryInfix.size() + kRandomLength) return false;
    const size_t infixAt = fileName.size() - kRandomLength - kTemporaryInfix.size();
    if (fileName.substr(infixAt, kTemporaryInfix.size()) != kTemporaryInfix) return false;
    for (const char c : fileName.substr(infixAt + kTemporaryInfix.size())) {
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

std::string AtomicFile::folderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string AtomicFile::temporaryPattern(const std::string& target) {
    return target + std::string(kTemporaryInfix) + std::string(kRandomLength, 'X');
}

bool AtomicFile::flushFolderOf(const std::string& path, std::string& warning) {
    return flushFolder(path, warning);
}

} // namespace common
