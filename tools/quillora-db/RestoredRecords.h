#pragma once
// The user record database an archive brings, checked in memory before a
// restore moves anything: it opens as SQLite and passes its integrity check,
// its schema is only ours (RecordSchema), every value sits in a column of its
// type (SQLite keeps whatever it is given, so typeof() is asked), every sheet
// and grade path names a sheet the archive brings (or one the backup says was
// already missing; an archive from before backups said so may lack any sheet,
// but a path that names no sheet is refused all the same), and it holds the
// rows the manifest counts. The paths are
// then rewritten into the restoring folder.

#include "tools/quillora-db/RecordSchema.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <set>
#include <string>

class RestoredRecords {
public:
    /// The checked database as the bytes to write, and the sheet names its
    /// rows keep without a file.
    struct Checked {
        std::string database;
        std::set<std::string> missingSheets;
    };

    /// Checks the archived database `bytes` against `manifest` and points its
    /// sheet paths into `dataDir` (made absolute). Nothing, and `error`
    /// naming the row or the entry of the schema, when it is refused.
    static std::optional<Checked> check(const std::string& bytes, const nlohmann::json& manifest,
                                        const std::string& dataDir, const RecordSchema& schema, std::string& error);
};
