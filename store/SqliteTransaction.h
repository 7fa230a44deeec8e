#pragma once
// One write transaction on a connection: begun at once ("begin immediate",
// so a writer waits for the lock up front rather than failing half way),
// rolled back when the owner goes away without commit(): everything or
// nothing, on every path out.

#include "store/SqliteConnection.h"

class SqliteTransaction {
public:
    /// Begins the transaction; check ok() (false when the lock was not had
    /// within the connection's busy timeout, or on a closed connection).
    explicit SqliteTransaction(SqliteConnection& connection);
    ~SqliteTransaction();
    SqliteTransaction(const SqliteTransaction&) = delete;
    SqliteTransaction& operator=(const SqliteTransaction&) = delete;

    /// True while the transaction is open.
    bool ok() const { return open_; }
    /// The SQLite code of the begin or the commit.
    int resultCode() const { return rc_; }
    /// Commits; false (and rolled back) when the commit failed.
    bool commit();
    /// Rolls back now; harmless when nothing is open.
    void rollback();

private:
    SqliteConnection& connection_;
    bool open_ = false;
    int rc_ = SQLITE_OK;
};
