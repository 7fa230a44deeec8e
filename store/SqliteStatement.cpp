/*
 * Carries one statement through prepare, bind, step and column reads, recording the latest outcome
 * in rc_. Binds go through keepBind(), whose failure flag blocks later steps, so half-bound SQL is
 * not run. collectRows() drives step() to the end and copies each row out before the next step
 * invalidates SQLite's column pointers.
 */
#include "store/SqliteStatement.h"

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) {
    if (db == nullptr) {
        rc_ = SQLITE_MISUSE;
        return;
    }
    const char* tail = nullptr;
    // sqlite3 may hand back a statement even when it reports an error; the
    // owner takes it either way so it is always finalized.
    rc_ = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt_, &tail);
    if (rc_ != SQLITE_OK && stmt_ != nullptr) {
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
    }
    // The tail is a view into the caller's text, which must outlive its use. For "select 1; select
    // 2" it starts at offset 9, just after the first semicolon.
    if (tail != nullptr) tail_ = sql.substr(static_cast<size_t>(tail - sql.data()));
}

SqliteStatement::~SqliteStatement() {
    if (stmt_ != nullptr) sqlite3_finalize(stmt_);
}

bool SqliteStatement::keepBind(int rc) {
    // The first failure wins: a later successful bind must not overwrite its code in rc_.
    if (bindFailed_) return false;
    rc_ = rc;
    bindFailed_ = rc != SQLITE_OK;
    return !bindFailed_;
}

bool SqliteStatement::bindTexts(const std::vector<std::string>& values) {
    if (stmt_ == nullptr) return false;
    for (size_t i = 0; i < values.size(); ++i) {
        bind(static_cast<int>(i + 1), values[i]);
        if (bindFailed_) return false;
    }
    return true;
}

bool SqliteStatement::bindInt(int index, long long value) {
    if (stmt_ == nullptr) return false;
    return keepBind(sqlite3_bind_int64(stmt_, index, value));
}

SqliteStatement& SqliteStatement::bind(int index, double value) {
    if (stmt_ != nullptr) keepBind(sqlite3_bind_double(stmt_, index, value));
    return *this;
}

SqliteStatement& SqliteStatement::bind(int index, std::string_view text) {
    if (stmt_ != nullptr) {
        // SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's text may go away before
        // step(). A view with a null data pointer binds NULL, whereas an empty std::string binds
        // empty text.
        keepBind(sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT));
    }
    return *this;
}

int SqliteStatement::step() {
    if (stmt_ == nullptr) {
        rc_ = SQLITE_MISUSE;
    } else if (!bindFailed_) {
        rc_ = sqlite3_step(stmt_);
    }
    return rc_;
}

void SqliteStatement::reset() {
    if (stmt_ == nullptr) return;
    sqlite3_reset(stmt_);
    // A failed bind outlasts the rewind: its code stays in rc_ and step() keeps returning it.
    if (!bindFailed_) rc_ = SQLITE_OK;
}

std::string SqliteStatement::columnText(int column) const {
    const auto* text = sqlite3_column_text(stmt_, column);
    if (text == nullptr) return {};
    // The length is asked for after sqlite3_column_text, whose conversion to UTF-8 can change it.
    // Using it also keeps text with embedded zero bytes whole.
    return std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(stmt_, column)));
}

bool SqliteStatement::collectRows(ResultRows& rows) {
    if (stmt_ == nullptr || bindFailed_) return false;
    const int columns = sqlite3_column_count(stmt_);
    while (step() == SQLITE_ROW) {
        ResultRow row;
        for (int c = 0; c < columns; ++c) {
            const char* name = sqlite3_column_name(stmt_, c);
            // emplace keeps the first of two same-named columns.
            row.emplace(name != nullptr ? name : "", columnText(c));
        }
        rows.push_back(std::move(row));
    }
    if (rc_ == SQLITE_DONE) {
        // Reaching the end is reported as SQLITE_OK, so callers can compare resultCode() with one
        // success value.
        rc_ = SQLITE_OK;
        return true;
    }
    return false;
}
