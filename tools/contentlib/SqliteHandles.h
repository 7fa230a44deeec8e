#pragma once
// Owning handles for the content tools' SQLite connections and statements:
// the handle is owned from the moment SQLite returns it, failed open included,
// and closed or finalized on every path out.

#include <sqlite3.h>

#include <memory>

namespace content {

struct DbCloser {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using SqliteDb = std::unique_ptr<sqlite3, DbCloser>;
using SqliteStatement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

} // namespace content
