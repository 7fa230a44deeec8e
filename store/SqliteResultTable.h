#pragma once
// Owner of a table from sqlite3_get_table, freed before each refill and on
// destruction. Single-value reads keep their last table here.

#include <sqlite3.h>

#include <string>

class SqliteResultTable {
public:
    SqliteResultTable() = default;
    ~SqliteResultTable();
    SqliteResultTable(const SqliteResultTable&) = delete;
    SqliteResultTable& operator=(const SqliteResultTable&) = delete;

    /// Frees the previous table, then runs `sql` on `db` into a new one; the SQLite code.
    int fill(sqlite3* db, const std::string& sql);
    /// Frees the table.
    void reset();
    int rowCount() const { return rows_; }
    int columnCount() const { return columns_; }
    /// Text of a data cell (row 0 is the first data row); empty for NULL or out of range.
    std::string cell(int row, int column) const;

private:
    char** table_ = nullptr;
    int rows_ = 0;
    int columns_ = 0;
};
