/*
 * Joins the folder and a file name, opens that database read-only and passes statements to it,
 * keeping the last result code in one member that open, query and count overwrite.
 */
#include "data/ResourcesDbSqliteManager.h"

#include <cstdlib>
#include <utility>

ResourcesDbSqliteManager::ResourcesDbSqliteManager(std::string folder) : folder_(std::move(folder)) {
    // An empty folder stays empty, so a name is then opened relative to the current directory
    // instead of the root.
    if (!folder_.empty() && folder_.back() != '/') folder_.push_back('/');
}

bool ResourcesDbSqliteManager::openSqliteDatebase(const std::string& name) {
    countTable_.reset();
    result_ = db_.open(folder_ + name, SQLITE_OPEN_READONLY);
    return result_ == SQLITE_OK;
}

ResultRows ResourcesDbSqliteManager::searchData(const std::string& sql) {
    return searchData(sql, {});
}

ResultRows ResourcesDbSqliteManager::searchData(const std::string& sql, const std::vector<std::string>& values) {
    return db_.query(sql, values, result_);
}

int ResourcesDbSqliteManager::searchCount(const std::string& sql) {
    result_ = countTable_.fill(db_.get(), sql);
    if (result_ != SQLITE_OK) return -1;
    if (countTable_.rowCount() == 0) return 0;
    // atoi stops at the first non-digit, so a cell without leading digits counts as 0.
    return std::atoi(countTable_.cell(0, 0).c_str());
}

void ResourcesDbSqliteManager::closeDataBase() {
    countTable_.reset();
    db_.close();
}
