#include "data/ResourcesDbSqliteManager.h"

#include "engine/services/Files.h"

#include <cstdlib>

bool ResourcesDbSqliteManager::openSqliteDatebase(const std::string& name) {
    countTable_.reset();
    const std::string path = engine::Files::instance().getWritablePath() + name;
    result_ = db_.open(path, SQLITE_OPEN_READONLY);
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
    return std::atoi(countTable_.cell(0, 0).c_str());
}

void ResourcesDbSqliteManager::closeDataBase() {
    countTable_.reset();
    db_.close();
}
