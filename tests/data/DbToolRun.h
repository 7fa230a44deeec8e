#pragma once
// What the tests of quillora-db share: a run of the tool with its status and
// both outputs, and a data folder whose user database holds the practice
// tables.

#include "data/SqliteManager.h"
#include "tests/support/TemporaryFolder.h"
#include "tools/quillora-db/DbTool.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

struct ToolRun {
    int status;
    std::string out, err;

    /// Runs the tool with `args` (no program name) and keeps what it printed.
    static ToolRun of(const std::vector<std::string>& args) {
        std::ostringstream out, err;
        const int status = DbTool::run(args, out, err);
        return {status, out.str(), err.str()};
    }

    /// Opens the user database of `dir` in `db` (made on that folder) with
    /// the practice records and their sheets' tables created.
    static void openPracticeTables(const TemporaryFolder& dir, SqliteManager& db) {
        ASSERT_EQ(db.path(), dir.path() + SqliteManager::kFileName);
        ASSERT_TRUE(db.openOrCreateSqliteDatebase());
        db.createTable_record_game560();
        db.createTable_font_game560();
    }
};
