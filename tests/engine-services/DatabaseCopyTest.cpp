/*
 * Checks how the dictionary database is copied from the package to the data folder: when it is
 * copied, when the old copy stays, and what is left after a failure. Most tests write a source and
 * perhaps a target, call install() and compare its outcome with the files on disk. The last one
 * runs the same copy in the background and joins it before reading the state.
 */
#include "engine/services/DatabaseCopy.h"
#include "engine/services/BackgroundWork.h"
#include "engine/services/Files.h"
#include "tests/engine-services/PermissionBitsBind.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using engine::DatabaseCopy;
using Outcome = DatabaseCopy::Outcome;

namespace {

// A file that passes for a database: the SQLite header with a given
// user_version stamp (big-endian at offset 60), then `body`.
std::string database(uint32_t stamp, const std::string& body) {
    std::string header(100, '\0');
    // The length is given because the 16 bytes include the closing zero. Built from the literal
    // alone, the string would stop at 15 characters and the replacement would shorten the header
    // to 99 bytes.
    header.replace(0, 16, std::string("SQLite format 3\0", 16));
    // Highest byte first: a stamp of 7 puts 0, 0, 0, 7 into bytes 60 to 63.
    for (int i = 0; i < 4; ++i) header[60 + i] = static_cast<char>((stamp >> (24 - 8 * i)) & 0xff);
    return header + body;
}

// Every test gets its own package and data folders, with the engine's writable path set to the
// latter. The source and target paths are only names at first; each test creates the files it
// needs.
class DatabaseCopyTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(dir_.file("package"));
        fs::create_directories(dir_.file("data"));
        engine::Files::instance().setWritablePath(dir_.file("data"));
    }

    static void write(const std::string& path, const std::string& content) {
        std::ofstream(path, std::ios::binary) << content;
    }
    // Tells a missing file (no value) from an empty one (an empty string), so a comparison also
    // checks whether the file exists.
    static std::optional<std::string> read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        if (!in) return std::nullopt;
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static ino_t inode(const std::string& path) {
        struct stat info {};
        return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
    }
    std::vector<std::string> dataEntries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_.file("data"))) names.push_back(entry.path().filename());
        // A directory iterator gives entries in no fixed order, so they are sorted to be
        // comparable with a list.
        std::sort(names.begin(), names.end());
        return names;
    }

    // Has to stay ahead of the two paths, whose initialisers use it; members are initialised in
    // the order they are declared.
    TemporaryFolder dir_;
    std::string source_ = dir_.file("package/zidian_v3.db3");
    std::string target_ = dir_.file("data/zidian_v3.db3");
};

// One row of the install table. An optional without a value means that the file does not exist,
// before or after the call, and a null "said" means that standard error must stay empty.
struct InstallCase {
    const char* name;
    std::optional<std::string> source;
    std::optional<std::string> targetBefore;
    Outcome outcome;
    std::optional<std::string> targetAfter;
    const char* said = nullptr; // part of the standard error line, when one is due
};

TEST_F(DatabaseCopyTest, InstallsReplacesOrKeepsTheCopy) {
    const std::string current = database(7, std::string(300000, 'd'));
    // As long as the current database, 300,100 bytes, but with another stamp and body. A decision
    // made on size alone would keep the old copy.
    const std::string sameSizeUpdate = database(8, std::string(300000, 'e'));
    const std::string older = database(6, "short");
    // The copy cut to 4096 bytes still has a valid header and the same stamp 7, so the stamp alone
    // cannot prove a copy current. The refused "j" file has the full 300,100 bytes and fails only
    // for lack of the SQLite header.
    const InstallCase cases[] = {
        {"fresh install", current, std::nullopt, Outcome::Copied, current},
        {"update of the same size replaces the copy", sameSizeUpdate, current, Outcome::Copied, sameSizeUpdate},
        {"copy cut short is replaced", current, current.substr(0, 4096), Outcome::Copied, current},
        {"copy that is no database is replaced", current, std::string(current.size(), 'x'), Outcome::Copied, current},
        {"smaller update replaces a larger copy", older, current, Outcome::Copied, older},
        {"no package file keeps the old copy", std::nullopt, older, Outcome::SourceMissing, older, "no dictionary"},
        {"no package file and no copy", std::nullopt, std::nullopt, Outcome::SourceMissing, std::nullopt,
         "no dictionary"},
        {"empty package file keeps the old copy", "", current, Outcome::SourceInvalid, current, "empty"},
        {"package file that is no database is not copied", std::string(300100, 'j'), std::nullopt,
         Outcome::SourceInvalid, std::nullopt, "not an SQLite database"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both files go first, because the cases share the same two paths and would otherwise
        // start from the previous result.
        fs::remove(source_);
        fs::remove(target_);
        if (c.source) write(source_, *c.source);
        if (c.targetBefore) write(target_, *c.targetBefore);

        ::testing::internal::CaptureStderr();
        EXPECT_EQ(DatabaseCopy::install(source_, target_), c.outcome);
        const std::string said = ::testing::internal::GetCapturedStderr();
        if (c.said) {
            EXPECT_NE(said.find(c.said), std::string::npos) << said;
        } else {
            EXPECT_EQ(said, "");
        }
        EXPECT_EQ(read(target_), c.targetAfter);
        const auto names = dataEntries();
        // Counts everything in the folder, so a temporary file left by the copy would show up as a
        // second entry.
        EXPECT_EQ(names.size(), c.targetAfter ? 1u : 0u) << "only the copy is left in the data folder";
    }
}

TEST_F(DatabaseCopyTest, UnchangedPackageIsNotCopiedAgain) {
    write(source_, database(3, "rows"));
    ASSERT_EQ(DatabaseCopy::install(source_, target_), Outcome::Copied);
    // The inode number identifies the file itself, not its content: a copy with equal bytes moved
    // into place would pass a content check but have another number.
    const ino_t first = inode(target_);

    EXPECT_EQ(DatabaseCopy::install(source_, target_), Outcome::AlreadyCurrent);
    EXPECT_EQ(inode(target_), first) << "an atomic replacement would have made a new file";
}

TEST_F(DatabaseCopyTest, LeftoversOfCutOffCopiesAreRemoved) {
    write(source_, database(3, "rows"));
    write(DatabaseCopy::legacyTemporaryPathFor(target_), "half");
    EXPECT_EQ(DatabaseCopy::install(source_, target_), Outcome::Copied);
    EXPECT_EQ(dataEntries(), std::vector<std::string>{"zidian_v3.db3"});
}

TEST_F(DatabaseCopyTest, UnwritableDestinationFailsAndLeavesNothingBehind) {
    write(source_, database(3, "rows"));
    // A regular file stands where the target's parent folder should be, so the target cannot be
    // created whatever the user's permissions are.
    const std::string blocked = dir_.file("data/not-a-dir");
    write(blocked, "a file where a directory should be");
    const std::string target = blocked + "/zidian_v3.db3";

    ::testing::internal::CaptureStderr();
    EXPECT_EQ(DatabaseCopy::install(source_, target), Outcome::Failed);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find(target + ": the dictionary could not be copied"), std::string::npos) << said;
    EXPECT_EQ(dataEntries(), std::vector<std::string>{"not-a-dir"});
}

TEST_F(DatabaseCopyTest, ReadOnlyDataFolderIsReported) {
    const PermissionBitsBind bind;
    ASSERT_TRUE(bind.binds()) << "cannot take away root's override of permission bits";
    write(source_, database(3, "rows"));
    // Entries can still be listed and reached, but without the write bit no file can be created in
    // the folder.
    fs::permissions(dir_.file("data"), fs::perms::owner_read | fs::perms::owner_exec);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(DatabaseCopy::install(source_, target_), Outcome::Failed);
    const std::string said = ::testing::internal::GetCapturedStderr();
    // Given back right after the call, since removing entries from the folder later needs the
    // write bit too.
    fs::permissions(dir_.file("data"), fs::perms::owner_all);
    EXPECT_NE(said.find("could not be copied"), std::string::npos) << said;
}

TEST_F(DatabaseCopyTest, DirectoryInPlaceOfTheTargetIsNotClobbered) {
    write(source_, database(3, "rows"));
    // The target name is taken by a folder with a file in it. The copy must fail, keep that file
    // and leave no temporary beside the folder.
    fs::create_directories(target_);
    write(target_ + "/inside", "user file");

    EXPECT_EQ(DatabaseCopy::install(source_, target_), Outcome::Failed);
    EXPECT_EQ(read(target_ + "/inside"), "user file");
    EXPECT_EQ(dataEntries(), std::vector<std::string>{"zidian_v3.db3"});
}

TEST_F(DatabaseCopyTest, FifoInThePackageIsRefusedWithoutBlocking) {
    // Reading a FIFO that nobody writes to would wait forever, so the source has to be refused by
    // its kind before it is read.
    ASSERT_EQ(::mkfifo(source_.c_str(), 0644), 0);
    EXPECT_EQ(DatabaseCopy::install(source_, target_), Outcome::SourceInvalid);
    EXPECT_FALSE(fs::exists(target_));
}

TEST_F(DatabaseCopyTest, BackgroundCopyReportsItsStateAndIsJoined) {
    write(source_, database(3, "rows"));
    auto& copy = DatabaseCopy::instance();
    ASSERT_TRUE(copy.start(source_, target_));
    // Waits for the copy to finish; only then are the state and the target file settled enough to
    // compare.
    engine::BackgroundWork::instance().joinAll();
    EXPECT_EQ(copy.state(), DatabaseCopy::State::Done);
    EXPECT_EQ(engine::BackgroundWork::instance().pending(), 0);
    EXPECT_EQ(read(target_), database(3, "rows"));

    // The same object is started again after the join. Its state must go from Done to Failed, so a
    // missing source counts as a failure here, although install() reports it as an outcome of its
    // own.
    fs::remove(source_);
    ASSERT_TRUE(copy.start(source_, target_));
    engine::BackgroundWork::instance().joinAll();
    EXPECT_EQ(copy.state(), DatabaseCopy::State::Failed);
}

} // namespace
