// The backup's output file: only ever a regular file, and what a killed
// backup left beside it goes at the next run.
#include "tests/data/DbToolRun.h"
#include "tests/support/NonRegularTargets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

// Gives each test a data folder with the practice tables and a separate folder for output. The
// tables are needed because a backup of a folder without a record database is refused before its
// output matters.
class BackupOutput : public testing::Test {
protected:
    void SetUp() override {
        SqliteManager db(data_.path());
        ToolRun::openPracticeTables(data_, db);
    }
    TemporaryFolder data_{"backup-output-data"};
    TemporaryFolder out_{"backup-output"};
};

TEST_F(BackupOutput, AnOutputThatIsNotARegularFileIsRefusedAndLeftAsItIs) {
    const NonRegularTargets targets;
    // Pins the number of targets, so that the loop can't pass by having nothing to try.
    ASSERT_EQ(targets.all().size(), 2u);
    for (const auto& target : targets.all()) {
        const ToolRun run = ToolRun::of({"backup", "--data", data_.path(), "--out", target.path});
        EXPECT_EQ(run.status, DbTool::kFailed) << target.label;
        EXPECT_NE(run.err.find(target.path + ": is a "), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("not a regular file; nothing was written"), std::string::npos) << run.err;
    }
    // Looked at once after both runs, so a target changed by either of them is noticed.
    EXPECT_TRUE(targets.untouched());
}

TEST_F(BackupOutput, TheNextBackupRemovesWhatAKilledOneLeft) {
    out_.write("family.tar.gz.tmp-k1lled", "half an archive");
    out_.write("family.tar.gz.tmp-fresh1", "a backup running right now");
    // Access and modification time are both set 600 seconds back. The two leftovers then differ in
    // age, which decides that one is removed and the other, perhaps still being written, is kept.
    const timespec old[2] = {{::time(nullptr) - 600, 0}, {::time(nullptr) - 600, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, out_.file("family.tar.gz.tmp-k1lled").c_str(), old, 0), 0);
    const ToolRun run = ToolRun::of({"backup", "--data", data_.path(), "--out", out_.file("family.tar.gz")});
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(out_.root())) names.push_back(entry.path().filename().string());
    // A directory is listed in no fixed order, so the names are sorted before the exact
    // comparison.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"family.tar.gz", "family.tar.gz.tmp-fresh1"}));
}

} // namespace
