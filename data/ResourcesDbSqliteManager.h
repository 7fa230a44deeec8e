#pragma once
// Read-only access to the dictionary copy in the data folder the caller names
// (zidian_v3.db3, table WordDictionary). Opened read-only, so a lookup made
// before the first-run copy exists finds no row and creates no file.

#include "store/ResultRows.h"
#include "store/SqliteConnection.h"
#include "store/SqliteResultTable.h"

#include <string>
#include <vector>

class ResourcesDbSqliteManager {
public:
    /// File name of the dictionary copy inside the writable directory.
    static constexpr const char* kFileName = "zidian_v3.db3";
    /// The study scenes' character lookup; bind the character as the one value.
    static constexpr const char* kStudyLookupSql = "select BuShou,BiHua,WuBi,Content from WordDictionary where Word=?";
    /// The search scene's character lookup; bind the character as the one value.
    static constexpr const char* kSearchLookupSql =
        "select PinYin_2,BuShou,BiHua,WuBi,Content from WordDictionary where Word=?";

    /// A manager of the databases in `folder` (ending in '/' or not).
    explicit ResourcesDbSqliteManager(std::string folder);
    ~ResourcesDbSqliteManager() = default;
    ResourcesDbSqliteManager(const ResourcesDbSqliteManager&) = delete;
    ResourcesDbSqliteManager& operator=(const ResourcesDbSqliteManager&) = delete;

    /// Opens folder + `name` read-only; false when it cannot be opened.
    bool openSqliteDatebase(const std::string& name);
    /// Runs a statement and returns its rows (those before a failing step).
    ResultRows searchData(const std::string& sql);
    /// The same with `?` placeholders bound, in order, to the text values.
    ResultRows searchData(const std::string& sql, const std::vector<std::string>& values);
    /// The first cell of the statement's first row as an integer (leading digits);
    /// 0 when there is no row, -1 on failure.
    int searchCount(const std::string& sql);
    /// Closes the connection.
    void closeDataBase();
    /// SQLite result code of the last open, query or count.
    int getLastResultCode() const { return result_; }

private:
    std::string folder_;
    SqliteConnection db_;
    int result_ = SQLITE_OK;
    SqliteResultTable countTable_;
};
