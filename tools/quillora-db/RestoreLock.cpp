/*
 * Puts a refused lock into words. heldElsewhere looks at the lock's outcome first and, only for a
 * lock held by another program, asks restoreUnderWay, which searches for a restore's journal in
 * the folder itself and one level below; when it finds none, the app is named as the holder.
 */
#include "tools/quillora-db/RestoreLock.h"

#include "common/RestoreJournal.h"

#include <filesystem>

namespace fs = std::filesystem;

bool RestoreLock::heldElsewhere(const common::DataFolderLock& lock, const std::string& lockDir, std::string& error) {
    if (lock.outcome() != common::DataFolderLock::Outcome::HeldElsewhere) return false;
    error = restoreUnderWay(lockDir)
                ? lockDir + ": a restore is under way on this data folder; try again when it has ended"
                : lockDir + ": Quillora is running on this data folder; close it first";
    return true;
}

bool RestoreLock::restoreUnderWay(const std::string& lockDir) {
    const std::string top = lockDir.empty() || lockDir.back() == '/' ? lockDir : lockDir + "/";
    if (common::RestoreJournal::presentIn(top)) return true;
    // A child's restore writes its journal in that child's folder, while the
    // lock it holds is the top folder's.
    std::error_code ec;
    for (fs::directory_iterator it(top, ec), end; !ec && it != end; it.increment(ec)) {
        // A separate error code, so that one unreadable entry does not end the search.
        std::error_code typeError;
        if (it->is_directory(typeError) && common::RestoreJournal::presentIn(it->path().string() + "/")) return true;
    }
    return false;
}
