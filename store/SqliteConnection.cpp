/*
 * Runs SQL text on an owned SQLite handle, one statement after another. query() is the core: it
 * prepares a statement, collects its rows and moves on to the unparsed tail, while execute() is
 * the same path with the rows dropped. A null handle means closed, and moving a connection leaves
 * the source in that state.
 */
#include "store/SqliteConnection.h"

#include "store/SqliteStatement.h"

#include <utility>

SqliteConnection::~SqliteConnection() {
    close();
}

SqliteConnection::SqliteConnection(SqliteConnection&& other) noexcept
    : db_(std::exchange(other.db_, nullptr)), openError_(std::move(other.openError_)) {}

SqliteConnection& SqliteConnection::operator=(SqliteConnection&& other) noexcept {
    if (this != &other) {
        close();
        db_ = std::exchange(other.db_, nullptr);
        openError_ = std::move(other.openError_);
    }
    return *this;
}

int SqliteConnection::open(const std::string& path, int flags) {
    close();
    openError_.clear();
    sqlite3* handle = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &handle, flags, nullptr);
    db_ = handle;
    if (rc == SQLITE_OK) rc = sqlite3_busy_timeout(db_, static_cast<int>(kBusyTimeout.count()));
    if (rc != SQLITE_OK) {
        // The text must be copied before close(), because SQLite's message belongs to the handle.
        // Without a handle, the generic text for the code is used.
        openError_ = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        close();
    }
    return rc;
}

int SqliteConnection::openForReading(const std::string& path) {
    int rc = open(path, SQLITE_OPEN_READONLY);
    if (rc != SQLITE_OK) return rc;
    // The first read of the file is where a hot journal shows.
    const int probe = execute("select count(*) from sqlite_master");
    // The low byte is the primary code, so extended variants match too: SQLITE_READONLY_ROLLBACK
    // is 776, and 776 & 0xff is 8, SQLITE_READONLY. Other probe failures are not reported here;
    // they resurface at the caller's first query.
    if ((probe & 0xff) != SQLITE_READONLY) return rc;
    rc = open(path, SQLITE_OPEN_READWRITE);
    // SQLite opens files lazily, so it is this read, not the open, that rolls the journal back.
    if (rc == SQLITE_OK) execute("select count(*) from sqlite_master");
    return rc == SQLITE_OK ? open(path, SQLITE_OPEN_READONLY) : rc;
}

void SqliteConnection::close() {
    if (db_ != nullptr) {
        // Every statement is finalized by its owner, so a plain close succeeds;
        // close_v2 still frees the handle should one have escaped.
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
}

ResultRows SqliteConnection::query(std::string_view sql, const std::vector<std::string>& values, int& rc) {
    ResultRows rows;
    if (db_ == nullptr) {
        rc = SQLITE_MISUSE;
        return rows;
    }
    bool first = true;
    rc = SQLITE_OK;
    while (!sql.empty()) {
        SqliteStatement statement(db_, sql);
        rc = statement.resultCode();
        if (rc != SQLITE_OK) return rows;
        // Here rc is still SQLITE_OK, so a trailing comment or newline after the last statement
        // does not count as a failure.
        if (!statement.ok()) break; // only whitespace or comments remain
        // Later statements run with their parameters unbound, which SQLite treats as NULL.
        if (first && !statement.bindTexts(values)) {
            rc = statement.resultCode();
            return rows;
        }
        first = false;
        const bool done = statement.collectRows(rows);
        rc = statement.resultCode();
        if (!done) return rows;
        // Each pass shortens the text by the statement just run, which is what ends the loop.
        sql = statement.tail();
    }
    return rows;
}

int SqliteConnection::execute(std::string_view sql, const std::vector<std::string>& values) {
    int rc = SQLITE_OK;
    query(sql, values, rc);
    return rc;
}

long long SqliteConnection::lastInsertRowId() const {
    return db_ != nullptr ? sqlite3_last_insert_rowid(db_) : 0;
}

std::string SqliteConnection::errorMessage() const {
    return db_ != nullptr ? sqlite3_errmsg(db_) : openError_;
}
