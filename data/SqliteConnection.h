#pragma once
// Owner of one SQLite connection. The handle is owned from the moment
// sqlite3_open_v2 returns, also when the open failed (a failed open still
// allocates a handle that must be closed).

#include "data/ResultRows.h"

#include <sqlite3.h>

#include <string>
#include <string_view>
#include <vector>

class SqliteConnection {
public:
    SqliteConnection() = default;
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    /// Closes any open handle, then opens `path` with the sqlite3_open_v2 flags.
    /// Returns the SQLite result code; on failure the connection is left closed.
    int open(const std::string& path, int flags);
    /// Closes the handle; harmless when nothing is open.
    void close();
    bool isOpen() const { return db_ != nullptr; }
    sqlite3* get() const { return db_; }

    /// Runs every statement of `sql` in turn, collecting the rows of each;
    /// `values` are bound as text to the first statement. Stops at the first
    /// failure, keeping the rows collected before it; `rc` gets the final code.
    ResultRows query(std::string_view sql, const std::vector<std::string>& values, int& rc);
    /// Runs `sql` for its effect only; the SQLite result code.
    int execute(std::string_view sql, const std::vector<std::string>& values = {});
    /// The rowid of the last successful insert on this connection (0 if none).
    long long lastInsertRowId() const;

private:
    sqlite3* db_ = nullptr;
};
