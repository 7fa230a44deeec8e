/*
 * Loads single-character input codes from an SQLite table into memory and answers lookups from
 * there. The constructor does all the database work and throws on failure, so a constructed object
 * holds a fully read table. codeFor then only searches the map.
 */
#include "tools/contentlib/WubiTable.h"

#include "tools/contentlib/ContentError.h"
#include "tools/contentlib/Utf8.h"

#include "store/SqliteConnection.h"
#include "store/SqliteStatement.h"

namespace content {
WubiTable::WubiTable(const std::string& path) {
    SqliteConnection db;
    if (db.open(path, SQLITE_OPEN_READONLY) != SQLITE_OK) {
        throw ContentError(path, "cannot open the table database: " + db.errorMessage());
    }
    SqliteStatement stmt(db.get(), "SELECT tabkeys, phrase, freq FROM phrases");
    if (!stmt.ok()) {
        throw ContentError(path, "no phrases table: " + db.errorMessage());
    }
    int step = SQLITE_ROW;
    while ((step = stmt.step()) == SQLITE_ROW) {
        const auto* keys = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0));
        const auto* phrase = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 1));
        // The null test must come first, since the length is taken from the pointer.
        if (!keys || !phrase || Utf8::length(phrase) != 1) {
            continue;
        }
        std::string upper(keys);
        for (char& c : upper) {
            if (c >= 'a' && c <= 'z') {
                c = static_cast<char>(c - 'a' + 'A');
            }
        }
        const long long freq = stmt.columnInt(2);
        Code& code = codes_[phrase];
        // Row order matters only for full ties, where the earlier row stays: "ab" at 900 yields to
        // "abcd" at 5, which yields to "abce" at 9.
        if (upper.size() > code.keys.size() || (upper.size() == code.keys.size() && freq > code.freq)) {
            code.keys = upper;
            code.freq = freq;
        }
    }
    // Any end other than SQLITE_DONE means rows may be missing, so a partial table is refused.
    if (step != SQLITE_DONE) {
        throw ContentError(path, "read error: " + db.errorMessage());
    }
}

std::string WubiTable::codeFor(const std::string& character) const {
    const auto it = codes_.find(character);
    return it == codes_.end() ? std::string() : it->second.keys;
}

} // namespace content
