/*
 * Loads the code of each single-character phrase from an SQLite table into a map when constructed;
 * codeFor then answers from memory and the database is closed again. Rows may come in any order,
 * since each is compared with the best code held so far.
 */
#include "tools/contentlib/WubiTable.h"

#include "tools/contentlib/ContentError.h"
#include "tools/contentlib/Utf8.h"

#include "tools/contentlib/SqliteHandles.h"

#include <memory>

namespace content {
WubiTable::WubiTable(const std::string& path) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
    // The handle is wrapped before rc is checked, because SQLite can return one even when opening
    // fails and it must still be closed.
    SqliteDb db(raw);
    if (rc != SQLITE_OK) {
        throw ContentError(path, std::string("cannot open the table database: ") + sqlite3_errstr(rc));
    }
    sqlite3_stmt* rawStmt = nullptr;
    const int prep = sqlite3_prepare_v2(db.get(), "SELECT tabkeys, phrase, freq FROM phrases", -1, &rawStmt, nullptr);
    SqliteStatement stmt(rawStmt);
    if (prep != SQLITE_OK) {
        throw ContentError(path, std::string("no phrases table: ") + sqlite3_errmsg(db.get()));
    }
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        const auto* keys = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0));
        const auto* phrase = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 1));
        // Rows with a null key or phrase are skipped, as are phrases of several characters.
        if (!keys || !phrase || Utf8::length(phrase) != 1) {
            continue;
        }
        std::string upper(keys);
        for (char& c : upper) {
            if (c >= 'a' && c <= 'z') {
                c = static_cast<char>(c - 'a' + 'A');
            }
        }
        const long long freq = sqlite3_column_int64(stmt.get(), 2);
        Code& code = codes_[phrase];
        // A new entry has empty keys, so its first non-empty code is taken. Later "QQQQ" with
        // frequency 5 replaces "Q" with 900, as length counts before frequency.
        if (upper.size() > code.keys.size() || (upper.size() == code.keys.size() && freq > code.freq)) {
            code.keys = upper;
            code.freq = freq;
        }
    }
    if (step != SQLITE_DONE) {
        throw ContentError(path, std::string("read error: ") + sqlite3_errmsg(db.get()));
    }
}

std::string WubiTable::codeFor(const std::string& character) const {
    const auto it = codes_.find(character);
    return it == codes_.end() ? std::string() : it->second.keys;
}

} // namespace content
