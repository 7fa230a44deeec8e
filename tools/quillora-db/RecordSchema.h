#pragma once
// The tables and indexes a user record database of ours may hold, read from
// sqlite_master of a database that the app's own code (SqliteManager and the
// review deck) makes in a scratch folder, so the list never drifts from what
// the app creates. A restore accepts an archived database only when every
// entry of its schema is one of these, word for word: a trigger, a view, a
// virtual table, another table or an altered one would run or be read by the
// app later with whatever the archive's author put there.

#include <sqlite3.h>

#include <map>
#include <optional>
#include <string>
#include <utility>

class RecordSchema {
public:
    /// The schema the app makes; nothing (and `error`) when no scratch
    /// database could be made.
    static std::optional<RecordSchema> ofTheApp(std::string& error);

    /// Empty when every entry of `db`'s schema is one of ours; else what the
    /// first other one is, for the user ("the trigger x, which ...").
    std::string strangerIn(sqlite3* db) const;

private:
    /// (type, name) -> (table, sql; empty for an index SQLite made itself).
    using Entries = std::map<std::pair<std::string, std::string>, std::pair<std::string, std::optional<std::string>>>;
    explicit RecordSchema(Entries entries) : entries_(std::move(entries)) {}
    static std::optional<Entries> read(sqlite3* db);

    Entries entries_;
};
