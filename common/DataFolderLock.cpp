/*
 * Ties an flock on the folder's descriptor to the lifetime of an object. tryLock opens the folder,
 * asks for the lock without blocking and returns the object that owns the descriptor. Moving hands
 * the descriptor on, and release() or the destructor closes it.
 */
#include "common/DataFolderLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <utility>

namespace common {

DataFolderLock DataFolderLock::tryLock(const std::string& folder) {
    DataFolderLock lock;
    lock.fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (lock.fd_ < 0) {
        lock.error_ = folder + ": cannot open the data folder to lock it: " + std::strerror(errno);
        return lock;
    }
    int rc;
    do {
        rc = ::flock(lock.fd_, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc == 0) {
        lock.outcome_ = Outcome::Held;
        return lock;
    }
    // Saved before release(), whose close() may overwrite errno.
    const int why = errno;
    lock.release();
    // A folder locked by someone else is an expected outcome, so error() stays empty for it.
    if (why == EWOULDBLOCK) {
        lock.outcome_ = Outcome::HeldElsewhere;
    } else {
        lock.error_ = folder + ": cannot lock the data folder: " + std::strerror(why);
    }
    return lock;
}

DataFolderLock::~DataFolderLock() {
    release();
}

// The source loses the descriptor and the Held state together, so its destructor closes nothing
// and the lock keeps a single owner.
DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), outcome_(other.outcome_), error_(std::move(other.error_)) {
    other.outcome_ = Outcome::Failed;
}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
    if (this != &other) {
        release();
        fd_ = std::exchange(other.fd_, -1);
        outcome_ = other.outcome_;
        error_ = std::move(other.error_);
        other.outcome_ = Outcome::Failed;
    }
    return *this;
}

void DataFolderLock::release() {
    if (fd_ >= 0) ::close(fd_); // closing the only descriptor lets go of the lock
    fd_ = -1;
    if (outcome_ == Outcome::Held) outcome_ = Outcome::Failed;
}

} // namespace common
