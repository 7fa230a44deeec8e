// The dictionary builder's version stamp: the app replaces its copy of the
// dictionary when the header changes, so the stamp must follow the content
// and nothing else.

#include "tools/dictbuild/DictionaryWriter.h"

#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

long long userVersion(const std::string& path) {
    sqlite3* db = nullptr;
    long long version = -1;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            version = sqlite3_column_int64(statement, 0);
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return version;
}

TEST(DictionaryWriter, VersionStampFollowsTheContentOnly) {
    TemporaryFolder folder("dictionary-stamp");
    const std::vector<content::DictionaryRow> rows = {{"一", "yī", "一", "1", "GGLL", "数目"},
                                                      {"二", "èr", "二", "2", "FGG", "数目"}};
    auto stampOf = [&](const std::vector<content::DictionaryRow>& written, const std::string& name) {
        const std::string path = folder.file(name);
        content::DictionaryWriter::write(path, written);
        return userVersion(path);
    };
    const long long stamp = stampOf(rows, "a.db3");
    EXPECT_GT(stamp, 0);
    EXPECT_EQ(stampOf(rows, "b.db3"), stamp) << "a rebuild of the same content keeps the copy";

    auto sameLength = rows;
    sameLength[1].content = "数字"; // same byte count: the file keeps its size
    EXPECT_NE(stampOf(sameLength, "c.db3"), stamp);
    auto shifted = rows;
    shifted[0].wubi = "GGL";
    shifted[0].content = "L数目"; // a byte moved between columns
    EXPECT_NE(stampOf(shifted, "d.db3"), stamp);
}

} // namespace

#include "tools/dictbuild/EntryComposer.h"

namespace {

TEST(EntryComposer, ShowsOnlyTheReadingsWeExplain) {
    // 得 in the data's order dé děi; we explain dé, de and děi, not a rare one.
    content::ChildDefinition de{"得", "dé", {}, "b01.txt", 1};
    content::ChildDefinition neutral{"得", "de", {}, "readings.txt", 1};
    content::ChildDefinition dei{"得", "děi", {}, "readings.txt", 2};
    const std::vector<const content::ChildDefinition*> defs = {&de, &neutral, &dei};
    EXPECT_EQ(content::EntryComposer::definedReadings({"dé", "děi", "dēi"}, defs),
              (std::vector<std::string>{"dé", "děi", "de"}));
    EXPECT_EQ(content::EntryComposer::definedReadings({"zhēng", "dīng"}, {&de}), std::vector<std::string>{"dé"});
}

} // namespace
