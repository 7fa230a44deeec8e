/*
 * Loads the word and content columns of the dictionary into an ordered map, over a read-only
 * connection that is opened for this one call.
 */
#include "tools/quillora-content/DictionaryRows.h"

#include "store/SqliteConnection.h"
#include "store/SqliteStatement.h"
#include "tools/contentlib/ContentError.h"

namespace content {

std::map<std::string, std::string> readDictionaryRows(const std::string& path) {
    SqliteConnection db;
    db.open(path, SQLITE_OPEN_READONLY);
    SqliteStatement rows(db.get(), "SELECT Word, Content FROM WordDictionary");
    if (!rows.ok()) {
        throw ContentError(path, "cannot be read: " + db.errorMessage());
    }
    std::map<std::string, std::string> out;
    while (rows.step() == SQLITE_ROW) {
        const auto* w = sqlite3_column_text(rows.get(), 0);
        const auto* c = sqlite3_column_text(rows.get(), 1);
        if (w && c) {
            // emplace keeps the first row met for a repeated word; later ones are dropped without
            // notice.
            out.emplace(reinterpret_cast<const char*>(w), reinterpret_cast<const char*>(c));
        }
    }
    return out;
}

} // namespace content
