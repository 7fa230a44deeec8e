/*
 * Writes data to a temporary file, flushes it and renames it over the target. writeFile ends in
 * commit, which can also be called alone for a temporary that other code has filled under a name
 * from temporaryFor. Failures are thrown under the target's name, not the temporary's, after the
 * temporary has been unlinked.
 */
#include "tools/contentlib/AtomicWrite.h"

#include "tools/contentlib/ContentError.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace content {

std::string AtomicWrite::temporaryFor(const std::string& path) {
    // Staying in the target's folder keeps both names on one file system, which rename needs.
    // Process 42 turns "a.db" into "a.db.tmp42"; two writes of one path within a process share
    // that name and must not overlap.
    return path + ".tmp" + std::to_string(::getpid());
}

void AtomicWrite::writeFile(const std::string& path, const std::string& data) {
    const std::string tmp = temporaryFor(path);
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        throw ContentError(path, std::string("cannot create: ") + std::strerror(errno));
    }
    size_t written = 0;
    // write may take fewer bytes than asked: if 4 of 10 are accepted, the next round sends the
    // other 6 from offset 4. Empty data skips the loop and still produces an empty file.
    while (written < data.size()) {
        const ssize_t n = ::write(fd, data.data() + written, data.size() - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            // close and unlink can change errno, so the cause is saved before the cleanup.
            const int err = errno;
            ::close(fd);
            ::unlink(tmp.c_str());
            throw ContentError(path, std::string("write failed: ") + std::strerror(err));
        }
        written += static_cast<size_t>(n);
    }
    // Some file systems report a failed write only at close, so its result counts as well.
    if (::close(fd) != 0) {
        const int err = errno;
        ::unlink(tmp.c_str());
        throw ContentError(path, std::string("write failed: ") + std::strerror(err));
    }
    commit(tmp, path);
}

void AtomicWrite::commit(const std::string& temporary, const std::string& path) {
    // The temporary may have been written by another library (SQLite, libpng),
    // so the flush to disk happens here, right before the rename publishes it.
    const int fd = ::open(temporary.c_str(), O_RDONLY | O_CLOEXEC);
    // fsync is reached only with a valid descriptor, and the cleanup below closes only one that
    // was opened.
    if (fd < 0 || ::fsync(fd) != 0) {
        const int err = errno;
        if (fd >= 0) {
            ::close(fd);
        }
        ::unlink(temporary.c_str());
        throw ContentError(path, std::string("cannot flush the finished file: ") + std::strerror(err));
    }
    ::close(fd);
    // rename replaces an existing target in one step, so a reader finds either the old file or the
    // new one.
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        const int err = errno;
        ::unlink(temporary.c_str());
        throw ContentError(path, std::string("cannot rename the finished file into place: ") + std::strerror(err));
    }
}

} // namespace content
