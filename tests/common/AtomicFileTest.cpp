/*
 * Exercises replacing a file in one step: data goes to a temporary file first, and a rename puts
 * it in the target's place. The tests look from outside, at contents, folder listings and
 * permissions, to see that the target holds either the old or the new data and that no temporary
 * stays behind. They cover the single call, the object written in pieces, and a file filled by
 * other code and then published.
 */
#include "common/AtomicFile.h"

#include "tests/support/FileContents.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;
using common::AtomicFile;

class AtomicFileTest : public testing::Test {
protected:
    // Must be declared before target_, whose initialiser uses it: members are built in declaration
    // order.
    TemporaryFolder folder_{"atomic-file"};
    std::string target_ = folder_.file("settings.json");
};

TEST_F(AtomicFileTest, ReplacesTheFileAndLeavesNothingBeside) {
    // Longer than the new contents, so writing in place without truncating would leave a tail
    // behind.
    folder_.write("settings.json", "old contents, longer than the new");
    std::string error;
    ASSERT_TRUE(AtomicFile::writeWhole(target_, "new", error)) << error;
    EXPECT_EQ(contentsOf(target_), "new");
    EXPECT_EQ(namesIn(folder_.root()), std::vector<std::string>{"settings.json"});
    struct stat info {};
    ASSERT_EQ(::stat(target_.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0644u) << "readable like any file the program writes";
}

TEST_F(AtomicFileTest, WritesInPiecesAndPublishesOnlyOnCommit) {
    folder_.write("settings.json", "old");
    AtomicFile file(target_);
    ASSERT_TRUE(file.isOpen()) << file.error();
    EXPECT_TRUE(AtomicFile::isTemporaryName(fs::path(file.temporaryPath()).filename().string()));
    ASSERT_TRUE(file.write("ab", 2));
    ASSERT_TRUE(file.write("cd", 2));
    EXPECT_EQ(contentsOf(target_), "old") << "nothing shows before the commit";
    ASSERT_TRUE(file.commit()) << file.error();
    EXPECT_EQ(contentsOf(target_), "abcd");
    EXPECT_TRUE(file.warning().empty()) << file.warning();
    EXPECT_FALSE(file.commit()) << "a second commit has nothing to publish";
}

TEST_F(AtomicFileTest, AnAbandonedWriteLeavesTheOldFileAndNoTemporary) {
    folder_.write("settings.json", "old");
    {
        // The inner block ends the object's life without a commit, which leaves the clean-up to
        // its destructor.
        AtomicFile file(target_);
        ASSERT_TRUE(file.write("half", 4));
    }
    EXPECT_EQ(contentsOf(target_), "old");
    EXPECT_EQ(namesIn(folder_.root()), std::vector<std::string>{"settings.json"});
}

TEST_F(AtomicFileTest, FailuresNameTheStepAndKeepTheOldFile) {
    std::string error;
    EXPECT_FALSE(AtomicFile::writeWhole(folder_.file("missing/settings.json"), "x", error));
    EXPECT_NE(error.find("cannot create a temporary file"), std::string::npos) << error;

    // A target that is a non-empty folder cannot be renamed over.
    folder_.write("taken/inside", "x");
    // Cleared so that the next check sees only the message of the failed rename.
    error.clear();
    EXPECT_FALSE(AtomicFile::writeWhole(folder_.file("taken"), "x", error));
    EXPECT_NE(error.find("cannot rename"), std::string::npos) << error;
    EXPECT_EQ(namesIn(folder_.root()), std::vector<std::string>{"taken"});
}

TEST_F(AtomicFileTest, AFullDiskLosesNothing) {
    folder_.write("settings.json", "old");
    // A file size limit fails the write exactly as a full disk does, even for root.
    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Passing the size limit raises SIGXFSZ, which ends the process by default; with the signal
    // ignored, the write returns an error instead.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // Only the soft limit is lowered, so it can be raised again without privileges. The 4096 bytes
    // written below cannot fit into 1024.
    small.rlim_cur = 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string error;
    // The result is kept and checked only after the limit and the handler are restored, because
    // both apply to the whole process, including the test's own output and later tests.
    const bool written = AtomicFile::writeWhole(target_, std::string(4096, 'n'), error);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(written);
    EXPECT_NE(error.find("write failed"), std::string::npos) << error;
    EXPECT_EQ(contentsOf(target_), "old");
    EXPECT_EQ(namesIn(folder_.root()), std::vector<std::string>{"settings.json"});
}

TEST_F(AtomicFileTest, AFixedTemporaryNameReplacesAStaleOneWithoutWritingThroughLinks) {
    const std::string part = target_ + ".part";
    folder_.write("elsewhere", "must stay");
    // The fixed name is already taken by a link. Opening it for writing would follow the link and
    // overwrite the other file, so the link itself has to be replaced.
    fs::create_symlink(folder_.file("elsewhere"), part);
    AtomicFile file(target_, part);
    ASSERT_TRUE(file.isOpen()) << file.error();
    ASSERT_TRUE(file.write("copy", 4));
    ASSERT_TRUE(file.commit()) << file.error();
    EXPECT_EQ(contentsOf(target_), "copy");
    EXPECT_EQ(contentsOf(folder_.file("elsewhere")), "must stay");
    // symlink_status looks at the link itself, so even a link pointing nowhere would be noticed.
    EXPECT_FALSE(fs::exists(fs::symlink_status(part)));
}

TEST_F(AtomicFileTest, PublishesAFileAnotherLibraryWrote) {
    std::string error;
    // For code that needs a path to write to: the name is reserved first, the file is filled by
    // other means, and publish then moves it over the target.
    const std::string temporary = AtomicFile::reserveTemporary(target_, error);
    ASSERT_FALSE(temporary.empty()) << error;
    EXPECT_TRUE(AtomicFile::isTemporaryName(fs::path(temporary).filename().string()));
    // The unnamed stream is flushed and closed at the end of this statement, before publish runs.
    std::ofstream(temporary, std::ios::binary) << "database";
    ASSERT_TRUE(AtomicFile::publish(temporary, target_, error)) << error;
    EXPECT_EQ(contentsOf(target_), "database");
    EXPECT_FALSE(fs::exists(temporary));

    // The first publish used up the temporary, so this one fails before the target is touched.
    EXPECT_FALSE(AtomicFile::publish(temporary, target_, error)) << "the temporary is gone";
    EXPECT_NE(error.find("cannot flush the finished file"), std::string::npos) << error;
    EXPECT_EQ(contentsOf(target_), "database");
}

// A name counts only if it has a target name, then .tmp- and exactly six letters or digits at the
// end.
TEST(AtomicFileNames, OnlyItsOwnTemporariesCount) {
    const struct {
        const char* name;
        bool temporary;
    } cases[] = {
        {"settings.json.tmp-a81XzQ", true},
        {"image_1_2.png.tmp-000000", true},
        {"settings.json", false},
        {"settings.json.tmp-a81Xz", false},  // five characters
        {"settings.json.tmp-a81X.Q", false}, // not a letter or digit
        {".tmp-a81XzQ", false},              // no target name
        {"settings.json.tmp123456", false},
        {"settings.json.bad-20261224", false},
    };
    for (const auto& c : cases) EXPECT_EQ(AtomicFile::isTemporaryName(c.name), c.temporary) << c.name;
}

} // namespace
