/*
 * Builds the complete SQLite database in a temporary file, then puts it in the target's place. The
 * rows and a stamp hashed from them are stored in one transaction, and the file is compacted and
 * closed before it is committed. A SQLite error on the way throws before that commit, and names
 * the target path, not the temporary one.
 */
#include "tools/dictbuild/DictionaryWriter.h"

#include "common/OutputFile.h"
#include "tools/contentlib/ContentError.h"

#include "store/SqliteConnection.h"
#include "store/SqliteStatement.h"

#include <cstdint>
#include <cstdio>

namespace content {
namespace {

void exec(SqliteConnection& db, const std::string& sql, const std::string& path) {
    if (db.execute(sql) != SQLITE_OK) {
        throw ContentError(path, "SQLite: " + db.errorMessage());
    }
}

void insertAll(SqliteConnection& db, const std::vector<DictionaryRow>& rows, const std::string& path) {
    // Prepared once and reused for all rows. Word is the primary key, so a repeated character
    // fails its insert and ends the build.
    SqliteStatement stmt(
        db.get(),
        "INSERT INTO WordDictionary (Word, PinYin_2, BuShou, BiHua, WuBi, Content) VALUES (?, ?, ?, ?, ?, ?)");
    if (!stmt.ok()) {
        throw ContentError(path, "SQLite: " + db.errorMessage());
    }
    for (const DictionaryRow& row : rows) {
        // SQLite refuses new bindings on a statement that has run until it is reset.
        stmt.reset();
        stmt.bindTexts({row.word, row.pinyin, row.radical, row.strokes, row.wubi, row.content});
        if (!stmt.run()) {
            throw ContentError(path, "SQLite insert of " + row.word + ": " + db.errorMessage());
        }
    }
}

// The app keeps its copy of the dictionary while the database header is
// unchanged; this stamp in the header changes whenever any row does, even
// when the file keeps its size. FNV-1a over every column, kept positive.
long long contentStamp(const std::vector<DictionaryRow>& rows) {
    uint64_t hash = 14695981039346656037ull;
    auto mix = [&hash](const std::string& text) {
        for (const char c : text) {
            // The cast keeps bytes above 0x7f from being sign-extended where char is signed, which
            // would change the hash between platforms.
            hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        }
        hash = (hash ^ 0xffu) * 1099511628211ull; // column separator: "ab","c" differs from "a","bc"
    };
    for (const DictionaryRow& row : rows) {
        for (const std::string* column :
             {&row.word, &row.pinyin, &row.radical, &row.strokes, &row.wubi, &row.content}) {
            mix(*column);
        }
    }
    // Folds the high half into the low one and drops the top bit, because user_version is a signed
    // 32-bit field.
    const auto folded = static_cast<uint32_t>(hash ^ (hash >> 32)) & 0x7fffffffu;
    // Zero is what a database without a stamp reports, so it is never used as one.
    return folded == 0 ? 1 : static_cast<long long>(folded);
}

} // namespace

void DictionaryWriter::write(const std::string& path, const std::vector<DictionaryRow>& rows) {
    common::OutputFile file(path);
    if (!file.isOpen()) throw ContentError(path, file.reason());
    const std::string& tmp = file.temporaryPath();
    {
        SqliteConnection db;
        if (db.open(tmp, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) != SQLITE_OK) {
            throw ContentError(path, "cannot create the database: " + db.errorMessage());
        }
        // The page size must be set before the first table is created.
        exec(db, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; PRAGMA page_size=4096;", path);
        exec(db,
             "CREATE TABLE WordDictionary (Word TEXT PRIMARY KEY NOT NULL, PinYin_2 TEXT, BuShou TEXT, "
             "BiHua TEXT, WuBi TEXT, Content TEXT)",
             path);
        exec(db, "BEGIN", path);
        insertAll(db, rows, path);
        exec(db, "PRAGMA user_version = " + std::to_string(contentStamp(rows)), path);
        exec(db, "COMMIT", path);
        // VACUUM cannot run inside a transaction, so it follows COMMIT.
        exec(db, "VACUUM", path);
        db.close();
    }
    if (!file.commit()) throw ContentError(path, file.reason());
}

} // namespace content
