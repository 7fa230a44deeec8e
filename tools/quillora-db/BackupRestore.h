#pragma once
// Puts a backup archive in place of a data folder's records. The whole
// archive is checked first, in memory (names, links, sizes, manifest, hashes,
// the database's integrity); only then is the current data moved aside to
// "backup-before-restore-<time>/" and the archive's files put in place. A
// failed check changes nothing, and nothing outside the data folder is ever
// written, moved or removed.

#include "tools/quillora-db/RecordSchema.h"
#include "tools/quillora-db/TarArchive.h"

#include <nlohmann/json.hpp>

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

class BackupRestore {
public:
    /// Restores `archivePath` into `dataDir` (ending in '/'), created when
    /// missing. Says on `out` where the previous data went. On failure `error`
    /// says why; a refused archive leaves the folder as it was.
    static bool restore(const std::string& archivePath, const std::string& dataDir, std::ostream& out,
                        std::string& error);

    /// The checked contents, ready to be written: the database with its sheet
    /// paths pointing into `dataDir`, the settings if any, the sheets by file name.
    struct Contents {
        std::string database;
        std::optional<std::string> settings;
        std::vector<ArchiveEntry> sheets;
    };
    /// Every check, nothing written; `error` says what was refused.
    static std::optional<Contents> check(const std::string& archivePath, const std::string& dataDir,
                                         std::string& error);

    /// The archived database `bytes` checked (only our schema, integrity, the
    /// rows the manifest counts) with its sheet paths pointed into `dataDir`,
    /// as the bytes to write; nothing and `error` when it is refused.
    static std::optional<std::string> checkedDatabase(const std::string& bytes, const nlohmann::json& manifest,
                                                      const std::string& dataDir, const RecordSchema& schema,
                                                      std::string& error);

private:
    static bool apply(const Contents& contents, const std::string& dataDir, std::ostream& out, std::string& error);
};
