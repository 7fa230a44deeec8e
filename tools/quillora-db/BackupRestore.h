#pragma once
// Puts a backup archive in place of a data folder's records. The whole
// archive is checked first (RestoreCheck: names, links, sizes, manifest,
// hashes, what each file is, the database's schema, types and paths); only
// then is the current data moved aside to
// "backup-before-restore-<time>/" and the archive's files put in place. A
// failed check changes nothing, and nothing outside the data folder is ever
// written, moved or removed.

#include "tools/quillora-db/RestoreCheck.h"

#include <iosfwd>
#include <string>

class BackupRestore {
public:
    /// Restores `archivePath` into the records folder `dataDir` (ending in
    /// '/'), created when missing, holding the lock of `lockDir`: the folder
    /// the app locks (the top data folder, `dataDir` itself for the first
    /// child). Says on `out` where the previous data went. On failure `error`
    /// says why; a refused archive leaves the folder as it was.
    static bool restore(const std::string& archivePath, const std::string& dataDir, const std::string& lockDir,
                        std::ostream& out, std::string& error);

    /// The checked contents, ready to be written.
    using Contents = RestoreCheck::Contents;

private:
    static bool apply(const Contents& contents, const std::string& dataDir, std::ostream& out, std::string& error);
};
