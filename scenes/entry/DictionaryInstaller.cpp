/*
 * Copies one file in an order meant to survive a power loss: write the temporary, fsync and close
 * it, rename it over the target, then fsync the directory. install() drives these steps and skips
 * them when the target already has the source's size; the contents are not compared. Calls for the
 * same target must not overlap, since they would share one temporary name.
 */
#include "scenes/entry/DictionaryInstaller.h"

#include "engine/UniqueFd.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

namespace {

bool regularFileSize(const std::string& path, off_t& size) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    size = info.st_size;
    return true;
}

// write() may take only part of the data: if 60 of 100 bytes go out, the pointer moves on by 60
// and the next round asks for 40. EINTR means a signal came before anything was written, so the
// call is repeated.
bool writeAll(int fd, const char* data, size_t length) {
    while (length > 0) {
        const ssize_t written = ::write(fd, data, length);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        length -= static_cast<size_t>(written);
    }
    return true;
}

bool copyContents(int from, int to) {
    std::vector<char> buffer(1 << 20);
    for (;;) {
        const ssize_t got = ::read(from, buffer.data(), buffer.size());
        if (got < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (got == 0) return true;
        if (!writeAll(to, buffer.data(), static_cast<size_t>(got))) return false;
    }
}

// "/a/b" gives "/a" and "b" gives "."; "/b" needs its own case, as cutting at index 0 would leave
// an empty path.
std::string directoryOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The rename is only durable once the directory entry itself reaches the disk.
void syncDirectory(const std::string& dir) {
    engine::UniqueFd fd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd) ::fsync(fd.get());
}

bool writeTemporaryCopy(const std::string& source, const std::string& temporary) {
    engine::UniqueFd from(::open(source.c_str(), O_RDONLY | O_CLOEXEC));
    if (!from) return false;
    engine::UniqueFd to(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (!to) return false;
    if (!copyContents(from.get(), to.get()) || ::fsync(to.get()) != 0) return false;
    // Closed by hand because close() can still report a write error; release() keeps UniqueFd from
    // closing the descriptor again.
    return ::close(to.release()) == 0;
}

} // namespace

std::string DictionaryInstaller::temporaryPathFor(const std::string& target) {
    // The suffix keeps the temporary in the target's directory, as rename() cannot cross file
    // systems.
    return target + ".part";
}

DictionaryInstaller::Outcome DictionaryInstaller::install(const std::string& source, const std::string& target) {
    const std::string temporary = temporaryPathFor(target);
    ::unlink(temporary.c_str());

    off_t sourceSize = 0;
    if (!regularFileSize(source, sourceSize)) return Outcome::SourceMissing;
    off_t targetSize = 0;
    if (regularFileSize(target, targetSize) && targetSize == sourceSize) return Outcome::AlreadyPresent;

    if (!writeTemporaryCopy(source, temporary) || ::rename(temporary.c_str(), target.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return Outcome::Failed;
    }
    syncDirectory(directoryOf(target));
    return Outcome::Copied;
}
