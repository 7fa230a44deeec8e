#include "common/RestoreTransaction.h"
#include "common/DataFolderLock.h"
#include "common/RestoreJournal.h"

#include "tests/support/FileContents.h"
#include "tests/support/FolderState.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using common::RestoreJournal;
using common::RestoreTransaction;
using Recovery = RestoreTransaction::Recovery;
using State = FolderState;

// The current data: two files the restore replaces or moves aside, one it leaves.
const State kOld = {{"a.png", "old a"}, {"b.png", "old b"}, {"zidian_v3.db3", "dictionary"}};
// The archive's: one name taken over, one new.
const State kNew = {{"a.png", "new a"},  {"c.png", "new c"},       {"zidian_v3.db3", "dictionary"},
                    {"aside", "folder"}, {"aside/a.png", "old a"}, {"aside/b.png", "old b"}};

class RestoreTransactionTest : public testing::Test {
protected:
    void SetUp() override {
        for (const auto& [name, bytes] : kOld) folder_.write(name, bytes);
    }
    // One whole restore of the fixture: what the tool does after its check.
    bool restore() const {
        RestoreTransaction restore(folder_.path(), {"a.png", "b.png"}, {"a.png", "c.png"});
        return restore.ok() && restore.stage("a.png", "new a") && restore.stage("c.png", "new c") && restore.commit();
    }
    // The restore in a child that kills itself at `point`; true when it died so.
    bool restoreKilledAt(const std::string& point) const {
        const pid_t child = ::fork();
        if (child == 0) {
            ::setenv("QUILLORA_RESTORE_KILL_AT", point.c_str(), 1);
            ::_exit(restore() ? 0 : 1);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }
    // A recovery in a child that kills itself at `point`; true when it died so.
    bool recoverKilledAt(const std::string& point) const {
        const pid_t child = ::fork();
        if (child == 0) {
            ::setenv("QUILLORA_RESTORE_KILL_AT", point.c_str(), 1);
            std::string report;
            RestoreTransaction::recover(folder_.path(), report);
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }
    std::string journalText() const { return contentsOf(folder_.file(RestoreJournal::kFileName)); }

    TemporaryFolder folder_{"restore-transaction"};
};

TEST_F(RestoreTransactionTest, AWholeRestoreMovesTheOldAsideAndLeavesNoJournal) {
    ASSERT_TRUE(restore());
    EXPECT_EQ(folderStateOf(folder_.root()), kNew);
    std::string report;
    EXPECT_EQ(RestoreTransaction::recover(folder_.path(), report), Recovery::Nothing) << report;
}

// Every point at which a kill can land between two steps: before the move the
// folder goes back to the old data, from the placing on it ends with the new.
TEST_F(RestoreTransactionTest, AKillAtEveryStepEndsInTheOldOrTheNewData) {
    const std::pair<const char*, Recovery> points[] = {
        {"stage:0", Recovery::RolledBack}, {"stage:1", Recovery::RolledBack}, {"stage:2", Recovery::RolledBack},
        {"move:0", Recovery::RolledBack},  {"move:1", Recovery::RolledBack},  {"move:2", Recovery::RolledBack},
        {"place:0", Recovery::Finished},   {"place:1", Recovery::Finished},   {"place:2", Recovery::Finished},
        {"clean:0", Recovery::Finished},   {"clean:1", Recovery::Finished},
    };
    for (const auto& [point, expected] : points) {
        fs::remove_all(folder_.root());
        SetUp();
        ASSERT_TRUE(restoreKilledAt(point)) << point;
        ASSERT_TRUE(RestoreJournal::presentIn(folder_.path())) << point;
        std::string report;
        EXPECT_EQ(RestoreTransaction::recover(folder_.path(), report), expected) << point << ": " << report;
        EXPECT_EQ(folderStateOf(folder_.root()), expected == Recovery::Finished ? kNew : kOld) << point;
        // A second start finds nothing more to do.
        EXPECT_EQ(RestoreTransaction::recover(folder_.path(), report), Recovery::Nothing) << point;
    }
}

// The next start killed too, at each of its own steps: the start after it
// still ends the way the first would have.
TEST_F(RestoreTransactionTest, AKillOfTheRecoveryItselfIsRecoveredFrom) {
    struct Case {
        const char* restoreKill;
        const char* recoveryKill;
        const State* expected;
    };
    const Case cases[] = {
        {"move:1", "undo:0", &kOld},     {"move:1", "undo:1", &kOld},     {"move:2", "undo:1", &kOld},
        {"move:2", "undo:2", &kOld},     {"place:0", "forward:0", &kNew}, {"place:0", "forward:1", &kNew},
        {"place:1", "forward:0", &kNew}, {"place:1", "forward:1", &kNew}, {"place:2", "clean:0", &kNew},
        {"place:2", "clean:1", &kNew},
    };
    for (const Case& c : cases) {
        fs::remove_all(folder_.root());
        SetUp();
        ASSERT_TRUE(restoreKilledAt(c.restoreKill)) << c.restoreKill;
        EXPECT_TRUE(recoverKilledAt(c.recoveryKill)) << c.restoreKill << " then " << c.recoveryKill;
        std::string report;
        EXPECT_TRUE(RestoreTransaction::mayOpen(RestoreTransaction::recover(folder_.path(), report))) << report;
        EXPECT_EQ(folderStateOf(folder_.root()), *c.expected) << c.restoreKill << " then " << c.recoveryKill;
    }
    // An undo (a placing whose staged file went missing) killed at each of its
    // steps: one placed file back to the staging, then two old files back.
    for (const char* recoveryKill : {"undo:0", "undo:1", "undo:2", "undo:3"}) {
        fs::remove_all(folder_.root());
        SetUp();
        ASSERT_TRUE(restoreKilledAt("place:1"));
        std::string error;
        const auto journal = RestoreJournal::parse(journalText(), error);
        ASSERT_TRUE(journal) << error;
        fs::remove(folder_.root() / journal->staging / "c.png");
        EXPECT_TRUE(recoverKilledAt(recoveryKill)) << recoveryKill;
        std::string report;
        EXPECT_EQ(RestoreTransaction::recover(folder_.path(), report), Recovery::RolledBack) << report;
        EXPECT_EQ(folderStateOf(folder_.root()), kOld) << recoveryKill;
    }
}

TEST_F(RestoreTransactionTest, APlacingThatCannotBeFinishedIsTakenBack) {
    struct Case {
        const char* what;
        std::function<void(const TemporaryFolder&, const std::string&)> after;
    };
    const Case cases[] = {
        // An undo cut short: the placed file goes back to the staging first.
        {"undo cut short",
         [](const TemporaryFolder& dir, const std::string& journal) {
             std::string text = journal;
             text.replace(text.find("phase place"), 11, "phase undo");
             dir.write(RestoreJournal::kFileName, text);
         }},
        // An undo cut short again while it removed the staging: the old
        // files are back and the new copy of one of them is gone already.
        {"undo cut short in its cleaning",
         [](const TemporaryFolder& dir, const std::string& journal) {
             std::string text = journal;
             text.replace(text.find("phase place"), 11, "phase undo");
             std::string error;
             const auto parsed = RestoreJournal::parse(text, error);
             ASSERT_TRUE(parsed) << error;
             const fs::path staging = dir.root() / parsed->staging, aside = dir.root() / parsed->aside;
             fs::rename(dir.root() / "a.png", staging / "a.png");
             fs::rename(aside / "a.png", dir.root() / "a.png");
             fs::rename(aside / "b.png", dir.root() / "b.png");
             fs::remove(aside);
             fs::remove(staging / "a.png");
             dir.write(RestoreJournal::kFileName, text);
         }},
        {"staged file lost",
         [](const TemporaryFolder& dir, const std::string& journal) {
             std::string error;
             const auto parsed = RestoreJournal::parse(journal, error);
             ASSERT_TRUE(parsed) << error;
             fs::remove(dir.root() / parsed->staging / "c.png");
         }},
    };
    for (const Case& c : cases) {
        fs::remove_all(folder_.root());
        SetUp();
        ASSERT_TRUE(restoreKilledAt("place:1")) << c.what;
        c.after(folder_, journalText());
        std::string report;
        EXPECT_EQ(RestoreTransaction::recover(folder_.path(), report), Recovery::RolledBack) << c.what << report;
        EXPECT_EQ(folderStateOf(folder_.root()), kOld) << c.what;
    }
}

TEST_F(RestoreTransactionTest, AFailedStepPutsEverythingBackAtOnce) {
    folder_.write("c.png/in-the-way", "a folder where a restored file goes");
    State before = folderStateOf(folder_.root());
    RestoreTransaction restore(folder_.path(), {"a.png", "b.png"}, {"a.png", "c.png"});
    ASSERT_TRUE(restore.ok()) << restore.error();
    ASSERT_TRUE(restore.stage("a.png", "new a") && restore.stage("c.png", "new c"));
    EXPECT_FALSE(restore.commit());
    EXPECT_NE(restore.error().find("the previous data is back"), std::string::npos) << restore.error();
    EXPECT_EQ(folderStateOf(folder_.root()), before);
}

// A disk that fills while the new data are staged: nothing of the folder
// changed, and nothing of the restore stays behind.
TEST_F(RestoreTransactionTest, AFullDiskWhileStagingChangesNothing) {
    const State before = folderStateOf(folder_.root());
    const pid_t child = ::fork();
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096}; // the journal fits, the second sheet does not
        ::setrlimit(RLIMIT_FSIZE, &limit);
        bool refused = false;
        {
            RestoreTransaction restore(folder_.path(), {"a.png", "b.png"}, {"a.png", "c.png"});
            const bool staged =
                restore.ok() && restore.stage("a.png", "new a") && restore.stage("c.png", std::string(8192, 'c'));
            refused = !staged && restore.error().find("File too large") != std::string::npos;
        } // given up, as the tool gives it up
        ::_exit(refused ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(folderStateOf(folder_.root()), before);
}

TEST_F(RestoreTransactionTest, ADamagedJournalIsReportedAndNothingIsTouched) {
    ASSERT_TRUE(restoreKilledAt("move:1"));
    const std::string good = journalText();
    const std::pair<std::string, const char*> damaged[] = {
        {"", "it is empty"},
        {good.substr(0, good.size() - 4), "no end line"},
        {good.substr(0, good.size() - 1), "cut off"},
        {"quillora restore journal 9\nend\n", "not a restore journal"},
        {"quillora restore journal 1\nphase move\nstaging .restore-staging-x\naside backup-before-restore-1\n"
         "move ../outside\nend\n",
         "not a name a restore moves"},
        {"quillora restore journal 1\nphase move\nstaging /tmp\naside backup-before-restore-1\nend\n",
         "not a staging folder's name"},
        {"quillora restore journal 1\nphase sideways\nend\n", "an unknown phase"},
        {"quillora restore journal 1\nstaging .restore-staging-x\nend\n", "lacks its phase"},
        {good + "move x\n", "text after the end"},
    };
    for (const auto& [text, message] : damaged) {
        folder_.write(RestoreJournal::kFileName, text);
        const State before = folderStateOf(folder_.root());
        std::string report;
        EXPECT_EQ(RestoreTransaction::recover(folder_.path(), report), Recovery::Damaged) << message;
        EXPECT_NE(report.find(message), std::string::npos) << report;
        EXPECT_NE(report.find("nothing was touched"), std::string::npos) << report;
        EXPECT_EQ(folderStateOf(folder_.root()), before) << message;
        EXPECT_FALSE(RestoreTransaction::mayOpen(Recovery::Damaged));
    }
    // A journal in its place that is no file at all.
    fs::remove(folder_.file(RestoreJournal::kFileName));
    fs::create_directory(folder_.file(RestoreJournal::kFileName));
    std::string report;
    EXPECT_EQ(RestoreTransaction::recover(folder_.path(), report), Recovery::Damaged) << report;
    // The good journal back: the move is taken back as if nothing had happened.
    fs::remove(folder_.file(RestoreJournal::kFileName));
    folder_.write(RestoreJournal::kFileName, good);
    EXPECT_EQ(RestoreTransaction::recover(folder_.path(), report), Recovery::RolledBack) << report;
    EXPECT_EQ(folderStateOf(folder_.root()), kOld);
}

TEST_F(RestoreTransactionTest, AProgramOpeningTheFolderLeavesARunningRestoreAlone) {
    ASSERT_TRUE(restoreKilledAt("move:1"));
    const State during = folderStateOf(folder_.root());
    std::string report;
    {
        const auto restoring = common::DataFolderLock::tryLock(folder_.path());
        ASSERT_TRUE(restoring.held());
        EXPECT_EQ(RestoreTransaction::recoverBeforeOpening(folder_.path(), folder_.path(), report), Recovery::UnderWay);
        EXPECT_NE(report.find("a restore is under way"), std::string::npos) << report;
        EXPECT_EQ(folderStateOf(folder_.root()), during);
        // A second restore does not start over the first's journal.
        RestoreTransaction second(folder_.path(), {}, {"c.png"});
        EXPECT_FALSE(second.ok());
    }
    EXPECT_EQ(RestoreTransaction::recoverBeforeOpening(folder_.path(), folder_.path(), report), Recovery::RolledBack);
    EXPECT_EQ(folderStateOf(folder_.root()), kOld);
    // A folder that does not exist has nothing to recover.
    EXPECT_EQ(RestoreTransaction::recoverBeforeOpening(folder_.file("none/"), folder_.file("none/"), report),
              Recovery::Nothing);
}

TEST_F(RestoreTransactionTest, StagingsNoJournalNamesAreRemovedWithTheirCopies) {
    folder_.write(".restore-staging-Q1w2E3/a.png", "a copy from an archive");
    folder_.write(".restore-journal.tmp-Ab12Cd", "half a journal");
    folder_.write(".restore-staging-note", "a file, not a staging folder");
    std::string report;
    EXPECT_EQ(RestoreTransaction::recover(folder_.path(), report), Recovery::RolledBack);
    State expected = kOld;
    expected[".restore-staging-note"] = "a file, not a staging folder";
    EXPECT_EQ(folderStateOf(folder_.root()), expected);
}

TEST(RestoreTransactionNames, OnlyPlainFileNamesAreRestoredOver) {
    TemporaryFolder folder("restore-names");
    for (const std::string name : {"../x", "a/b", "", ".", "line\nbreak", ".restore-journal"}) {
        RestoreTransaction restore(folder.path(), {name}, {});
        EXPECT_FALSE(restore.ok()) << name;
    }
    EXPECT_TRUE(fs::is_empty(folder.root()));
}

} // namespace
