// What a restore checks before anything moves, fed two ways by the first
// byte: the rest as a whole archive (tar or tar.gz) for RestoreCheck, or as
// the archive's database behind a fixed manifest (one sheet brought, one kept
// missing, or with the second bit an older manifest that lists nothing
// missing) for RestoredRecords, which hashes would otherwise keep out of
// reach. Nothing may crash, leak or hang, nothing may be written, and an
// accepted database may only name sheets directly inside the restoring
// folder: the one brought or the one the manifest lists as missing (any
// sheet's name for the older manifest).
#include "data/SheetPath.h"
#include "store/SqliteConnection.h"
#include "store/SqliteStatement.h"
#include "tools/quillora-db/BackupArchive.h"
#include "tools/quillora-db/RecordSchema.h"
#include "tools/quillora-db/RestoreCheck.h"
#include "tools/quillora-db/RestoredRecords.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdlib.h>
#include <string>

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

struct Setup {
    std::string folder;
    std::string archive;
    std::string target;
    std::optional<RecordSchema> schema;

    Setup() {
        std::string pattern = (std::filesystem::temp_directory_path() / "quillora-restore-check-fuzz-XXXXXX").string();
        check(::mkdtemp(pattern.data()) != nullptr);
        folder = pattern + "/";
        archive = folder + "archive.tar";
        target = folder + "data/";
        std::string error;
        schema = RecordSchema::ofTheApp(error);
        check(schema.has_value());
    }
};

// `bytes` as a read-only database of `db`, in memory; false when they are none.
bool loadImage(SqliteConnection& db, const std::string& bytes) {
    db.open(":memory:", SQLITE_OPEN_READWRITE);
    auto* image = static_cast<unsigned char*>(sqlite3_malloc64(bytes.size() + 1));
    check(image != nullptr);
    std::copy(bytes.begin(), bytes.end(), image);
    const auto size = static_cast<sqlite3_int64>(bytes.size());
    return sqlite3_deserialize(db.get(), "main", image, size, size + 1,
                               SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY) == SQLITE_OK;
}

// The manifest of an archive that brings image_1_1.png and lists image_2_2.png
// as missing, counting the rows `bytes` hold so the fuzzer can reach the end.
nlohmann::json manifestFor(const std::string& bytes) {
    nlohmann::json manifest = {
        {"format", 1},
        {"files",
         {{{"path", "user_record.db3"}, {"size", bytes.size()}, {"sha256", ""}},
          {{"path", "sheets/image_1_1.png"}, {"size", 1}, {"sha256", ""}, {"stored_paths", {"/old/image_1_1.png"}}}}},
        {"missing_sheets", {"/old/image_2_2.png"}},
        {"counts", nlohmann::json::object()},
    };
    SqliteConnection db;
    std::string error;
    if (loadImage(db, bytes))
        if (const auto counts = BackupArchive::rowCounts(db.get(), error)) manifest["counts"] = *counts;
    return manifest;
}

// Every sheet path of an accepted database is one the manifest allows.
void onlyAllowedPaths(const std::string& database, const std::string& folder, bool anySheet) {
    SqliteConnection db;
    check(loadImage(db, database));
    const std::pair<const char*, const char*> columns[] = {
        {"t_font_game560", "file_path"}, {"t_writefont_game626", "file_path"}, {"t_sheet_grade", "image_path"}};
    for (const auto& [table, column] : columns) {
        if (!BackupArchive::hasTable(db.get(), table)) continue;
        SqliteStatement rows(db.get(), std::string("select ") + column + " from " + table);
        while (rows.step() == SQLITE_ROW) {
            const std::string path = rows.columnText(0);
            const bool inFolder = path.rfind(folder, 0) == 0 &&
                                  SheetPath::sheetNameOf(path) == path.substr(std::min(path.size(), folder.size()));
            check(anySheet ? inFolder : path == folder + "image_1_1.png" || path == folder + "image_2_2.png");
        }
        check(rows.resultCode() == SQLITE_DONE);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const Setup setup;
    if (size == 0) return 0;
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::string error;
    if (data[0] & 1) {
        std::ofstream(setup.archive, std::ios::binary | std::ios::trunc) << bytes;
        const auto contents = RestoreCheck::run(setup.archive, setup.target, error);
        check(contents.has_value() != !error.empty());
        check(!std::filesystem::exists(setup.target));
        if (!contents) return 0;
        for (const std::string& name : contents->fileNames())
            check(!name.empty() && name.find('/') == std::string::npos && name.front() != '.');
        for (const RestoreCheck::Sheet& sheet : contents->sheets)
            check(SheetPath::sheetNameOf(sheet.name) == sheet.name);
        return 0;
    }
    const bool older = data[0] & 2;
    nlohmann::json manifest = manifestFor(bytes);
    if (older) manifest.erase("missing_sheets");
    const auto checked = RestoredRecords::check(bytes, manifest, setup.target, *setup.schema, error);
    check(checked.has_value() != !error.empty());
    if (checked) onlyAllowedPaths(checked->database, setup.target, older);
    return 0;
}
