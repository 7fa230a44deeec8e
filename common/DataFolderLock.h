#pragma once
// One program at a time on a data folder: an advisory lock (flock) on the
// folder itself, held for as long as the owner lives. The app holds it while
// it runs and a restore while it replaces the records, so neither writes
// under the other. The kernel lets go when the process ends, also when it
// is killed, so a crash never leaves the folder locked; the descriptor is not
// inherited by the programs the app starts.

#include <string>

namespace common {

class DataFolderLock {
public:
    enum class Outcome {
        /// This owner holds the folder.
        Held,
        /// Another program (or another lock of this one) holds it.
        HeldElsewhere,
        /// The folder could not be opened or locked; error() says why.
        Failed,
    };

    /// Tries once, without waiting, to lock `folder` (which must exist).
    static DataFolderLock tryLock(const std::string& folder);

    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(DataFolderLock&& other) noexcept;
    DataFolderLock& operator=(DataFolderLock&& other) noexcept;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    Outcome outcome() const { return outcome_; }
    bool held() const { return outcome_ == Outcome::Held; }
    /// Why the lock failed (empty otherwise).
    const std::string& error() const { return error_; }
    /// Lets go of the folder; harmless when nothing is held.
    void release();

private:
    int fd_ = -1;
    Outcome outcome_ = Outcome::Failed;
    std::string error_;
};

} // namespace common
