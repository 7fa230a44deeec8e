#pragma once
// Owner of one prepared statement; finalized when the owner goes away, also
// when preparing failed half way.

#include "store/ResultRows.h"

#include <sqlite3.h>

#include <concepts>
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
    /// Binds a value to a 1-based parameter. A failed bind is kept: the next
    /// step() reports it instead of running the statement half bound, so a
    /// chain of binds needs one check at the end.
    template <std::integral Integer>
    SqliteStatement& bind(int index, Integer value) {
        bindInt(index, static_cast<long long>(value));
        return *this;
    }
    SqliteStatement& bind(int index, double value);
    SqliteStatement& bind(int index, std::string_view text);
    SqliteStatement& bind(int index, const std::string& text) { return bind(index, std::string_view(text)); }
    SqliteStatement& bind(int index, const char* text) { return bind(index, std::string_view(text)); }

    /// Steps to the end, appending each row; false when a step failed (the rows
    /// before it stay appended).
    bool collectRows(ResultRows& rows);
    /// Steps once: SQLITE_ROW, SQLITE_DONE or an error code (a failed bind's
    /// code without stepping).
    int step();
    /// Runs a statement that returns no rows; true when it ran to the end.
    bool run() { return step() == SQLITE_DONE; }
    /// Rewinds the statement to run again; the bindings stay.
    void reset();

    /// The column's text, byte for byte; NULL gives empty text.
    std::string columnText(int column) const;
    long long columnInt(int column) const { return sqlite3_column_int64(stmt_, column); }
    double columnDouble(int column) const { return sqlite3_column_double(stmt_, column); }
    bool columnIsNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }

private:
    bool keepBind(int rc);

    sqlite3_stmt* stmt_ = nullptr;
    int rc_ = SQLITE_OK;
    bool bindFailed_ = false;
    std::string_view tail_;
};
