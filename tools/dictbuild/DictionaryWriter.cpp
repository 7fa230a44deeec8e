/*
 * Builds the dictionary database from rows held in memory. The table is filled in one transaction
 * in a temporary file, stamped with a number derived from the row contents, compacted, closed and
 * only then published under the target path. Failures surface as ContentError carrying the target
 * path, not the temporary one.
 */
#include "tools/dictbuild/DictionaryWriter.h"

#include "common/AtomicFile.h"
#include "tools/contentlib/ContentError.h"

#include "tools/contentlib/SqliteHandles.h"

#include <cstdint>
#include <cstdio>
#include <memory>

namespace content {
namespace {

void exec(sqlite3* db, const char* sql, const std::string& path) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        // The message buffer belongs to SQLite, so it is copied before sqlite3_free releases it.
        const std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw ContentError(path, "SQLite: " + message);
    }
}

void insertAll(sqlite3* db, const std::vector<DictionaryRow>& rows, const std::string& path) {
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v2(
        db, "INSERT INTO WordDictionary (Word, PinYin_2, BuShou, BiHua, WuBi, Content) VALUES (?, ?, ?, ?, ?, ?)", -1,
        &raw, nullptr);
    SqliteStatement stmt(raw);
    if (rc != SQLITE_OK) {
        throw ContentError(path, std::string("SQLite: ") + sqlite3_errmsg(db));
    }
    for (const DictionaryRow& row : rows) {
        // This order must match the column list of the INSERT above. Bind positions count from 1,
        // hence i + 1.
        const std::string* columns[] = {&row.word, &row.pinyin, &row.radical, &row.strokes, &row.wubi, &row.content};
        for (int i = 0; i < 6; ++i) {
            sqlite3_bind_text(stmt.get(), i + 1, columns[i]->c_str(), static_cast<int>(columns[i]->size()),
                              SQLITE_TRANSIENT);
        }
        if (sqlite3_step(stmt.get()) != SQLITE_DONE) {
            throw ContentError(path, "SQLite insert of " + row.word + ": " + sqlite3_errmsg(db));
        }
        // A statement that has been stepped must be reset before new values can be bound for the
        // next row.
        sqlite3_reset(stmt.get());
    }
}

// The app keeps its copy of the dictionary while the database header is
// unchanged; this stamp in the header changes whenever any row does, even
// when the file keeps its size. FNV-1a over every column, kept positive.
long long contentStamp(const std::vector<DictionaryRow>& rows) {
    uint64_t hash = 14695981039346656037ull;
    auto mix = [&hash](const std::string& text) {
        for (const char c : text) {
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
    // user_version is a signed 32-bit field, so the two halves of the hash are folded together and
    // the top bit cleared. Zero becomes 1 because 0 is what a database reports when no version was
    // ever set.
    const auto folded = static_cast<uint32_t>(hash ^ (hash >> 32)) & 0x7fffffffu;
    return folded == 0 ? 1 : static_cast<long long>(folded);
}

} // namespace

// A repeated Word breaks the primary key, which fails the whole build rather than dropping one
// row.
void DictionaryWriter::write(const std::string& path, const std::vector<DictionaryRow>& rows) {
    std::string error;
    const std::string tmp = common::AtomicFile::reserveTemporary(path, error);
    if (tmp.empty()) {
        throw ContentError(path, error);
    }
    try {
        sqlite3* raw = nullptr;
        const int rc = sqlite3_open_v2(tmp.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        SqliteDb db(raw);
        if (rc != SQLITE_OK) {
            throw ContentError(path, std::string("cannot create the database: ") + sqlite3_errstr(rc));
        }
        // Without a journal a transaction cannot be rolled back, which is acceptable because a
        // failed build discards the file. The page size is set before the first table exists.
        exec(db.get(), "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; PRAGMA page_size=4096;", path);
        exec(db.get(),
             "CREATE TABLE WordDictionary (Word TEXT PRIMARY KEY NOT NULL, PinYin_2 TEXT, BuShou TEXT, "
             "BiHua TEXT, WuBi TEXT, Content TEXT)",
             path);
        exec(db.get(), "BEGIN", path);
        insertAll(db.get(), rows, path);
        exec(db.get(), ("PRAGMA user_version = " + std::to_string(contentStamp(rows))).c_str(), path);
        exec(db.get(), "COMMIT", path);
        exec(db.get(), "VACUUM", path);
        // release() hands over the handle so that the wrapper does not close it again. Closing
        // comes before publishing, so the file is complete when it takes the target's place.
        if (sqlite3_close(db.release()) != SQLITE_OK) {
            throw ContentError(path, "SQLite: cannot close the new database");
        }
        if (!common::AtomicFile::publish(tmp, path, error)) {
            throw ContentError(path, error);
        }
    } catch (...) {
        std::remove(tmp.c_str());
        throw;
    }
}

} // namespace content
