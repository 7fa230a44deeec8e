/*
 * Holds the result of one query as SQLite's flat array of strings, which cell() indexes with
 * bounds checks. Each fill() replaces the previous table, and a failed one leaves it empty.
 */
#include "store/SqliteResultTable.h"

SqliteResultTable::~SqliteResultTable() {
    reset();
}

void SqliteResultTable::reset() {
    if (table_ != nullptr) sqlite3_free_table(table_);
    table_ = nullptr;
    rows_ = 0;
    columns_ = 0;
}

int SqliteResultTable::fill(sqlite3* db, const std::string& sql) {
    reset();
    if (db == nullptr) return SQLITE_MISUSE;
    char* error = nullptr;
    const int rc = sqlite3_get_table(db, sql.c_str(), &table_, &rows_, &columns_, &error);
    sqlite3_free(error);
    if (rc != SQLITE_OK) reset();
    return rc;
}

std::string SqliteResultTable::cell(int row, int column) const {
    // With 3 columns, cell(1, 2) reads entry (1 + 1) * 3 + 2 = 8, the names taking entries 0 to 2.
    if (table_ == nullptr || row < 0 || row >= rows_ || column < 0 || column >= columns_) return {};
    // The first columns_ entries are the column names.
    const char* text = table_[(row + 1) * columns_ + column];
    return text != nullptr ? text : "";
}
