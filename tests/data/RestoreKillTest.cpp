// quillora-db restore killed with SIGKILL at points of every phase (check,
// stage, move, place, clean) over a folder of a thousand sheets: the next
// start of a tool finds exactly the old data or exactly the new one, every
// sheet there, no staging and no journal. The phase boundaries and chosen
// steps inside each phase are hit through the restore's kill point; the rest
// are kills at random moments of a whole run.

#include "common/RestoreJournal.h"
#include "data/SqliteManager.h"
#include "store/SqliteConnection.h"
#include "tests/support/FileContents.h"
#include "tests/support/FolderState.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/TinyPng.h"
#include "tools/quillora-db/Sha256.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <tuple>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using State = FolderState;

constexpr int kNewSheets = 1000; // the archive's
constexpr int kOldSheets = 400;  // the folder's before, 150 of them under names the archive also has
constexpr int kSharedNames = 150;

// The folder with each file's hash in place of its bytes.
State stateOf(const fs::path& root) {
    return folderStateOf(root, [](const fs::path& path) { return Sha256::hex(contentsOf(path)); });
}

std::string sheetName(int n) {
    return "image_1700000000_" + std::to_string(n) + ".png";
}

// A records folder with `count` practice sheets from `first` on, all in one
// record, and settings that say which folder it is.
void fillFolder(const std::string& dir, int first, int count, const std::string& tag) {
    {
        SqliteManager db(dir);
        ASSERT_TRUE(db.openOrCreateSqliteDatebase());
        ASSERT_TRUE(db.createTable_record_game560() && db.createTable_font_game560());
        ASSERT_GT(db.insertRecordReturningId_game560("record " + tag, 1, 1, 1), 0);
    }
    SqliteConnection db;
    ASSERT_EQ(db.open(dir + SqliteManager::kFileName, SQLITE_OPEN_READWRITE), SQLITE_OK);
    ASSERT_EQ(db.execute("begin"), SQLITE_OK);
    for (int n = first; n < first + count; ++n) {
        std::ofstream(dir + sheetName(n), std::ios::binary) << tiny_png::of(static_cast<unsigned>(n), tag);
        ASSERT_EQ(db.execute("insert into t_font_game560(record_id,font_index,file_path) values(1,?,?)",
                             {std::to_string(n % 20), dir + sheetName(n)}),
                  SQLITE_OK);
    }
    ASSERT_EQ(db.execute("commit"), SQLITE_OK);
    std::ofstream(dir + "settings.json") << "{\"folder\": \"" << tag << "\"}";
}

struct ToolResult {
    bool killed = false;
    int status = -1;
    std::string out, err;
    double seconds = 0;
};

// Runs quillora-db with `args`; with `killAfter`, sends SIGKILL that long after the start.
ToolResult runTool(const std::vector<std::string>& args, const TemporaryFolder& scratch, const std::string& killAt = {},
                   std::optional<std::chrono::microseconds> killAfter = std::nullopt) {
    const std::string outPath = scratch.file("tool.out"), errPath = scratch.file("tool.err");
    const auto start = Clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(out, 1);
        ::dup2(err, 2);
        if (!killAt.empty()) ::setenv("QUILLORA_RESTORE_KILL_AT", killAt.c_str(), 1);
        std::vector<char*> argv = {const_cast<char*>(QUILLORA_DB_PROGRAM)};
        for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        ::execv(QUILLORA_DB_PROGRAM, argv.data());
        ::_exit(127);
    }
    if (killAfter) {
        std::this_thread::sleep_for(*killAfter);
        ::kill(child, SIGKILL);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ToolResult run;
    run.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    run.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = contentsOf(outPath);
    run.err = contentsOf(errPath);
    return run;
}

class RestoreKill : public testing::Test {
protected:
    static void SetUpTestSuite() {
        scratch_ = new TemporaryFolder("restore-kill");
        const std::string source = scratch_->file("source/");
        fs::create_directories(source);
        fillFolder(source, kOldSheets - kSharedNames, kNewSheets, "new");
        ASSERT_EQ(runTool({"backup", "--data", source, "--out", archive()}, *scratch_).status, 0);
        // The target keeps its own path in every run: its rows name it.
        fs::create_directories(target());
        fillFolder(target(), 0, kOldSheets, "old");
        std::ofstream(target() + "zidian_v3.db3") << "the dictionary copy, never moved";
        fs::copy(target(), pristine(), fs::copy_options::recursive);
        old_ = new Expected{stateOf(target()), runTool({"records", "--data", target()}, *scratch_).out};
        const ToolResult whole = runTool({"restore", archive(), "--data", target()}, *scratch_);
        ASSERT_EQ(whole.status, 0) << whole.err;
        wholeSeconds_ = whole.seconds;
        new_ = new Expected{stateOf(target()), runTool({"records", "--data", target()}, *scratch_).out};
    }
    static void TearDownTestSuite() {
        delete old_;
        delete new_;
        delete scratch_;
    }
    static std::string archive() { return scratch_->file("family.tar.gz"); }
    static std::string target() { return scratch_->file("target/"); }
    static std::string pristine() { return scratch_->file("pristine/"); }

    struct Expected {
        State files;
        std::string records;
    };

    enum class Outcome { Old, New, Mixed };
    // The folder back as it was, a restore killed as asked, then the next
    // start of the tool: what it found.
    // With `startKillAt`, that first start is killed at that point of its
    // recovery and the one after it is judged.
    static Outcome killAndStart(const std::string& killAt, std::optional<std::chrono::microseconds> killAfter,
                                bool& killed, std::string& detail, const std::string& startKillAt = {}) {
        fs::remove_all(target());
        fs::copy(pristine(), target(), fs::copy_options::recursive);
        const ToolResult restore = runTool({"restore", archive(), "--data", target()}, *scratch_, killAt, killAfter);
        killed = restore.killed;
        if (!startKillAt.empty())
            killed = killed && runTool({"records", "--data", target()}, *scratch_, startKillAt).killed;
        const ToolResult start = runTool({"records", "--data", target()}, *scratch_);
        const State files = stateOf(target());
        detail = start.err;
        if (start.status == 0 && files == old_->files && start.out == old_->records) return Outcome::Old;
        if (start.status == 0 && files == new_->files && start.out == new_->records) return Outcome::New;
        int shown = 0;
        for (const auto& [name, hash] : files)
            if (!new_->files.count(name) && !old_->files.count(name) && shown++ < 5) detail += "\nunexpected " + name;
        return Outcome::Mixed;
    }

    static TemporaryFolder* scratch_;
    static Expected* old_;
    static Expected* new_;
    static double wholeSeconds_;
};

TemporaryFolder* RestoreKill::scratch_ = nullptr;
RestoreKill::Expected* RestoreKill::old_ = nullptr;
RestoreKill::Expected* RestoreKill::new_ = nullptr;
double RestoreKill::wholeSeconds_ = 0;

TEST_F(RestoreKill, TheFixtureIsWhatTheKillsAreJudgedAgainst) {
    // Every sheet of each side is a file of its folder; the new side keeps
    // the old sheets aside.
    int oldSheets = 0, newSheets = 0, aside = 0;
    for (const auto& [name, hash] : old_->files) oldSheets += name.rfind("image_", 0) == 0;
    for (const auto& [name, hash] : new_->files) {
        newSheets += name.rfind("image_", 0) == 0;
        aside += name.rfind("aside/image_", 0) == 0;
    }
    EXPECT_EQ(oldSheets, kOldSheets);
    EXPECT_EQ(newSheets, kNewSheets);
    EXPECT_EQ(aside, kOldSheets);
    EXPECT_NE(old_->records, new_->records);
    EXPECT_NE(new_->records.find(target() + sheetName(kOldSheets + 10)), std::string::npos);
}

TEST_F(RestoreKill, EveryKillLeavesTheOldOrTheNewDataAfterTheNextStart) {
    // Moved: the database, the settings, the old sheets; placed: the
    // database, the settings, the new sheets.
    const size_t moving = kOldSheets + 2, placing = kNewSheets + 2;
    std::mt19937 random(20270104);
    const auto inside = [&](size_t last) {
        return std::to_string(std::uniform_int_distribution<size_t>(2, last)(random));
    };
    std::vector<std::pair<std::string, const char*>> points = {
        {"check:0", "old"},
        {"check:1", "old"},
        {"stage:0", "old"},
        {"stage:1", "old"},
        {"stage:" + std::to_string(placing), "old"},
        {"move:0", "old"},
        {"move:1", "old"},
        {"move:" + std::to_string(moving), "old"},
        {"place:0", "new"},
        {"place:1", "new"},
        {"place:" + std::to_string(placing), "new"},
        {"clean:0", "new"},
        {"clean:1", "new"},
    };
    for (int i = 0; i < 3; ++i) {
        points.push_back({"stage:" + inside(placing - 1), "old"});
        points.push_back({"move:" + inside(moving - 1), "old"});
        points.push_back({"place:" + inside(placing - 1), "new"});
    }
    std::map<std::string, int> tally;
    for (const auto& [point, expected] : points) {
        bool killed = false;
        std::string detail;
        const Outcome outcome = killAndStart(point, std::nullopt, killed, detail);
        EXPECT_TRUE(killed) << point;
        EXPECT_EQ(outcome, std::string(expected) == "old" ? Outcome::Old : Outcome::New) << point << ": " << detail;
        ++tally[point.substr(0, point.find(':')) + (outcome == Outcome::Old   ? " -> old"
                                                    : outcome == Outcome::New ? " -> new"
                                                                              : " -> MIXED")];
    }
    // Kills at random moments of a whole run (most land in the check and the
    // staging, which take nearly all of its time).
    const auto whole = std::chrono::microseconds(static_cast<long>(wholeSeconds_ * 1e6));
    int randomKilled = 0;
    for (int i = 0; i < 12; ++i) {
        const auto after = std::chrono::microseconds(std::uniform_int_distribution<long>(0, whole.count())(random));
        bool killed = false;
        std::string detail;
        const Outcome outcome = killAndStart("", after, killed, detail);
        randomKilled += killed;
        EXPECT_NE(outcome, Outcome::Mixed) << "killed after " << after.count() << " us: " << detail;
        ++tally[std::string("random") + (outcome == Outcome::Old   ? " -> old"
                                         : outcome == Outcome::New ? " -> new"
                                                                   : " -> MIXED")];
    }
    std::ostringstream summary;
    for (const auto& [what, count] : tally) summary << "  " << what << ": " << count << "\n";
    std::cout << "restore of " << kNewSheets << " sheets over " << kOldSheets << " (whole run " << wholeSeconds_
              << " s); " << points.size() << " kills at chosen points, " << randomKilled
              << " of 12 random kills landed:\n"
              << summary.str();
}

// A start killed while it takes back or finishes the restore: the start
// after it still ends with the data the first would have left.
TEST_F(RestoreKill, AStartKilledInItsRecoveryIsFinishedByTheNext) {
    const std::tuple<const char*, const char*, Outcome> cases[] = {
        {"move:200", "undo:0", Outcome::Old},     {"move:200", "undo:150", Outcome::Old},
        {"move:402", "undo:401", Outcome::Old},   {"place:0", "forward:600", Outcome::New},
        {"place:500", "forward:1", Outcome::New}, {"place:500", "clean:0", Outcome::New},
    };
    for (const auto& [restoreKill, startKill, expected] : cases) {
        bool killed = false;
        std::string detail;
        EXPECT_EQ(killAndStart(restoreKill, std::nullopt, killed, detail, startKill), expected)
            << restoreKill << " then " << startKill << ": " << detail;
        EXPECT_TRUE(killed) << restoreKill << " then " << startKill;
    }
}

} // namespace
