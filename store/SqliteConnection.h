#pragma once
// Owner of one SQLite connection. The handle is owned from the moment
// sqlite3_open_v2 returns, also when the open failed (a failed open still
// allocates a handle that must be closed).
//
// Every connection is opened with the same policy, whichever database it
// reaches: another connection's transaction (the app saving a sheet, the
// backup tool's snapshot, the review tool) is waited for up to kBusyTimeout
// instead of failing at once with "database is locked". The journal stays in
// SQLite's default rollback mode, so a database is always one self-contained
// file that the backup, the restore and the crash checks read as it is.

#include "store/ResultRows.h"

#include <sqlite3.h>

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

class SqliteConnection {
public:
    /// How long a statement waits for another connection's lock. A write
    /// transaction of ours lasts milliseconds; a few seconds cover a slow
    /// disk and a backup's snapshot without freezing a scene for long.
    static constexpr std::chrono::milliseconds kBusyTimeout{3000};

    SqliteConnection() = default;
    ~SqliteConnection();
    SqliteConnection(SqliteConnection&& other) noexcept;
    SqliteConnection& operator=(SqliteConnection&& other) noexcept;
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    /// Closes any open handle, then opens `path` with the sqlite3_open_v2 flags
    /// and the busy timeout. Returns the SQLite result code; on failure the
    /// connection is left closed and errorMessage() says why.
    int open(const std::string& path, int flags);
    /// Opens `path` to read it, read-only. A database that a crash left with
    /// the journal of an unfinished write (a hot journal) cannot be read so:
    /// it is opened read-write once, which rolls that write back to the last
    /// commit as any next opener would, and then read-only again. The result
    /// code, as open() gives it.
    int openForReading(const std::string& path);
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
    /// SQLite's text for the last failure on this connection (or of the last
    /// failed open).
    std::string errorMessage() const;

private:
    sqlite3* db_ = nullptr;
    std::string openError_;
};
