#pragma once
// A records database as a crash in the middle of a big write leaves it: with
// a hot journal beside it, which a read-only opener cannot get past.

#include "store/SqliteConnection.h"

#include <string>
#include <sys/wait.h>
#include <unistd.h>

/// Leaves `database` (which must have t_searchfont_game626(font)) with the
/// hot journal of an unfinished write; true when the journal is there.
inline bool leaveHotJournal(const std::string& database) {
    const pid_t child = ::fork();
    if (child == 0) {
        SqliteConnection db;
        db.open(database, SQLITE_OPEN_READWRITE);
        db.execute("pragma cache_size=1");
        db.execute("begin");
        for (int i = 0; i < 3000; ++i)
            db.execute("insert into t_searchfont_game626(font) values('" + std::to_string(i) + "')");
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return ::access((database + "-journal").c_str(), F_OK) == 0;
}
