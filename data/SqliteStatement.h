#pragma once
// Owner of one prepared statement; finalized when the owner goes away, also
// when preparing failed half way.

#include "data/ResultRows.h"

#include <sqlite3.h>

#include <string>
#include <string_view>
#include <vector>

class SqliteStatement {
public:
    /// Prepares the first statement of `sql` on `db`; check ok().
    SqliteStatement(sqlite3* db, std::string_view sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    /// True when a statement was compiled (false also for text that holds only
    /// whitespace or comments, which is not an error: see resultCode()).
    bool ok() const { return stmt_ != nullptr; }
    /// The SQLite code of the last prepare, bind or step.
    int resultCode() const { return rc_; }
    /// The unparsed rest of the text after this statement.
    std::string_view tail() const { return tail_; }
    sqlite3_stmt* get() const { return stmt_; }

    /// Binds texts to parameters 1..n, byte for byte; false on the first failure.
    bool bindTexts(const std::vector<std::string>& values);
    /// Binds one integer to a 1-based parameter.
    bool bindInt(int index, long long value);
    /// Steps to the end, appending each row; false when a step failed (the rows
    /// before it stay appended).
    bool collectRows(ResultRows& rows);
    /// Steps once: SQLITE_ROW, SQLITE_DONE or an error code.
    int step();
    /// The column's text, byte for byte; NULL gives empty text.
    std::string columnText(int column) const;

private:
    sqlite3_stmt* stmt_ = nullptr;
    int rc_ = SQLITE_OK;
    std::string_view tail_;
};
