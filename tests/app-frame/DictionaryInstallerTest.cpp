/*
 * Runs the dictionary installer on real files in a scratch folder and checks its outcome, the
 * target's content and that no temporary file is left. The fixture lays out a package folder to
 * copy from and a data folder to copy to, and removes both afterwards. One table drives the
 * ordinary cases through the same two paths; two further tests put an obstacle where the target
 * should go and expect a failure that harms nothing.
 */
#include "scenes/entry/DictionaryInstaller.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;
using Outcome = DictionaryInstaller::Outcome;

namespace {

class DictionaryInstallerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep test programs running at the same time out of
        // each other's folders.
        dir_ = fs::temp_directory_path() / ("dict-install-" + std::to_string(getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids are reused, so a folder left by a run that never reached TearDown could
        // still be here.
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "package");
        fs::create_directories(dir_ / "data");
        source_ = (dir_ / "package" / "zidian_v3.db3").string();
        target_ = (dir_ / "data" / "zidian_v3.db3").string();
    }
    void TearDown() override { fs::remove_all(dir_); }

    static void write(const std::string& path, const std::string& content) { std::ofstream(path) << content; }
    // A file that cannot be opened gives nullopt, which keeps a missing target distinct from an
    // empty one.
    static std::optional<std::string> read(const std::string& path) {
        std::ifstream in(path);
        if (!in) return std::nullopt;
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::string temporary() const { return DictionaryInstaller::temporaryPathFor(target_); }

    fs::path dir_;
    std::string source_;
    std::string target_;
};

// One row of the table: the files present before the install and what must hold after it. A
// nullopt field means that file does not exist.
struct InstallCase {
    const char* name;
    std::optional<std::string> source;
    std::optional<std::string> targetBefore;
    std::optional<std::string> staleTemporary;
    Outcome outcome;
    std::optional<std::string> targetAfter;
};

TEST_F(DictionaryInstallerTest, InstallsReplacesOrKeepsTheCopy) {
    // The row for a complete copy fills the target with 300000 'x' instead of 'd': equal size
    // alone must count as complete, since the content differs and still has to survive.
    const std::string dictionary(300000, 'd');
    const InstallCase cases[] = {
        {"fresh install", dictionary, std::nullopt, std::nullopt, Outcome::Copied, dictionary},
        {"stale temporary from a cut-off copy", dictionary, std::nullopt, "half", Outcome::Copied, dictionary},
        {"complete copy kept", dictionary, std::string(dictionary.size(), 'x'), std::nullopt,
         Outcome::AlreadyPresent, std::string(dictionary.size(), 'x')},
        {"partial copy replaced", dictionary, "partial", "half", Outcome::Copied, dictionary},
        {"larger old copy replaced", "new", "much older and longer", std::nullopt, Outcome::Copied, "new"},
        {"no package file keeps the old copy", std::nullopt, "old", "half", Outcome::SourceMissing, "old"},
        {"no package file and no copy", std::nullopt, std::nullopt, std::nullopt, Outcome::SourceMissing,
         std::nullopt},
        {"empty package file", "", std::nullopt, std::nullopt, Outcome::Copied, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one folder, so what the previous row left must go before this one sets up
        // its own files.
        fs::remove(source_);
        fs::remove(target_);
        fs::remove(temporary());
        if (c.source) write(source_, *c.source);
        if (c.targetBefore) write(target_, *c.targetBefore);
        if (c.staleTemporary) write(temporary(), *c.staleTemporary);

        EXPECT_EQ(DictionaryInstaller::install(source_, target_), c.outcome);
        EXPECT_EQ(read(target_), c.targetAfter);
        EXPECT_FALSE(fs::exists(temporary()));
    }
}

TEST_F(DictionaryInstallerTest, UnwritableDestinationLeavesNothingBehind) {
    write(source_, "dictionary");
    // A plain file in the parent's place makes creating anything below it fail, whatever rights
    // the user has.
    const std::string blocked = (dir_ / "data" / "not-a-dir").string();
    write(blocked, "a file where a directory should be");
    const std::string target = blocked + "/zidian_v3.db3";

    EXPECT_EQ(DictionaryInstaller::install(source_, target), Outcome::Failed);
    EXPECT_FALSE(fs::exists(target));
    EXPECT_FALSE(fs::exists(DictionaryInstaller::temporaryPathFor(target)));
}

TEST_F(DictionaryInstallerTest, DirectoryInPlaceOfTheTargetIsNotClobbered) {
    write(source_, "dictionary");
    fs::create_directories(target_);
    // With a file inside, the test also notices a directory that was emptied or replaced.
    write(target_ + "/inside", "user file");

    EXPECT_EQ(DictionaryInstaller::install(source_, target_), Outcome::Failed);
    EXPECT_EQ(read(target_ + "/inside"), "user file");
    EXPECT_FALSE(fs::exists(temporary()));
}

} // namespace
