/*
 * Keeps a running sum of seconds for each day in one table. Both public methods go through
 * openWithTable, which creates the database and the table when missing, so add needs no earlier
 * call to createTable.
 */
#include "progress/StudyClock.h"

#include "store/SqliteConnection.h"
#include "store/SqliteStatement.h"

namespace progress {

namespace {

constexpr const char* kDatabase = "user_record.db3";
constexpr const char* kSchema =
    "create table if not exists t_time_day(day integer primary key, seconds integer not null)";

bool openWithTable(SqliteConnection& connection, const std::string& recordsFolder, std::string& error) {
    const std::string path = recordsFolder + kDatabase;
    if (connection.open(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) != SQLITE_OK ||
        connection.execute(kSchema) != SQLITE_OK) {
        error = path + ": " + connection.errorMessage();
        return false;
    }
    return true;
}

} // namespace

bool StudyClock::createTable(const std::string& recordsFolder, std::string& error) {
    SqliteConnection connection;
    return openWithTable(connection, recordsFolder, error);
}

bool StudyClock::add(const std::string& recordsFolder, int64_t day, int seconds, std::string& error) {
    SqliteConnection connection;
    if (!openWithTable(connection, recordsFolder, error)) return false;
    // One statement covers both cases: the day's first call inserts the row and later calls add to
    // it, with no separate read in between. With 86000 stored, adding 600 gives 86400, the cap.
    SqliteStatement add(connection.get(), "insert into t_time_day values (?, ?) on conflict(day) do update set "
                                          "seconds = min(seconds + excluded.seconds, ?)");
    add.bind(1, day).bind(2, int64_t{seconds}).bind(3, kDaySeconds);
    if (!add.run()) {
        error = recordsFolder + kDatabase + ": " + connection.errorMessage();
        return false;
    }
    return true;
}

} // namespace progress
