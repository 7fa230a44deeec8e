#include "store/SqliteTransaction.h"

SqliteTransaction::SqliteTransaction(SqliteConnection& connection) : connection_(connection) {
    rc_ = connection_.execute("begin immediate");
    open_ = rc_ == SQLITE_OK;
}

SqliteTransaction::~SqliteTransaction() {
    rollback();
}

bool SqliteTransaction::commit() {
    if (!open_) return false;
    rc_ = connection_.execute("commit");
    if (rc_ != SQLITE_OK) {
        rollback();
        return false;
    }
    open_ = false;
    return true;
}

void SqliteTransaction::rollback() {
    if (!open_) return;
    open_ = false;
    // A failed statement may already have ended the transaction; rolling
    // back then reports an error that changes nothing.
    if (sqlite3_get_autocommit(connection_.get()) == 0) connection_.execute("rollback");
}
