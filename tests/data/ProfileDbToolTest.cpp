/*
 * Runs the tool's records, backup, restore and class commands, and their whole-family forms, on a
 * data folder that two children share. Each child has a different search word and favourite
 * number, so a single exported row tells whose database a command reached. Archives are written to
 * a separate scratch folder and then restored into the same folder, an unused one or one with
 * records of its own. Several tests compare records or file bytes from before and after a command
 * to show what it must leave alone.
 */
#include "common/DataFolderLock.h"
#include "common/Profiles.h"
#include "data/SqliteManager.h"
#include "tests/data/DbToolRun.h"
#include "tests/data/SheetPng.h"
#include "tests/support/TemporaryFolder.h"
#include "tools/quillora-db/FamilyBackup.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// One data folder, two children: the first (小明) in the top folder, 小红 in
// her own; each with a favourite, a search and a sheet of her own.
class ProfileDbTool : public testing::Test {
protected:
    void SetUp() override {
        std::string error;
        auto profiles = common::Profiles::open(top_.path(), error);
        ASSERT_TRUE(profiles) << error;
        // A newly opened folder already has its first child under kFirstId, so that one is renamed
        // with update, and only the second is added.
        ASSERT_TRUE(profiles->update(common::Profiles::kFirstId, "小明", "tiger", error)) << error;
        const auto second = profiles->add("小红", "fox", error);
        ASSERT_TRUE(second) << error;
        // File names are appended straight to this path here and in fill, so it has to end in a
        // slash.
        secondFolder_ = profiles->folderOf(*second);
        fill(top_.path(), "明", 3);
        fill(secondFolder_, "红", 7);
        top_.write("zidian_v3.db3", "the shared dictionary copy");
    }
    // Gives one child a database with one row in each of four tables, and the picture its sheet
    // row names. `folder` must end in a slash. The favourite number is also the end of the
    // picture's name: 7 gives image_1_7.png. A failed ASSERT in here leaves only this helper, not
    // the test that called it.
    static void fill(const std::string& folder, const std::string& search, int favourite) {
        SqliteManager db(folder);
        ASSERT_TRUE(db.openOrCreateSqliteDatebase());
        db.createTable_record_game560();
        db.createTable_font_game560();
        db.createTable_likefont_game560();
        db.createTable_searchfont_game626();
        const int record = db.insertRecordReturningId_game560("record " + search, 1, 1, 1);
        // The row keeps the picture's full path. The file written at the end must have the same
        // name, or a backup would report a sheet left out instead of exiting with 0.
        ASSERT_TRUE(db.insertFont_game560(record, 1, folder + "image_1_" + std::to_string(favourite) + ".png"));
        ASSERT_TRUE(db.insertLikefont_game560(1, 1, 1, favourite));
        ASSERT_TRUE(db.insertTable_searchfont_game626(search));
        std::ofstream(folder + "image_1_" + std::to_string(favourite) + ".png") << sheetPng(search);
    }
    // Exports the records with `extra` added to the arguments; an empty list asks for the first
    // child. After a failed run it returns a null Json, on which at() throws, so the calling test
    // fails there instead of comparing nothing.
    Json records(const std::vector<std::string>& extra) const {
        std::vector<std::string> args = {"records", "--data", top_.path()};
        args.insert(args.end(), extra.begin(), extra.end());
        const ToolRun run = ToolRun::of(args);
        EXPECT_EQ(run.status, 0) << run.err;
        return run.status == 0 ? Json::parse(run.out) : Json();
    }

    TemporaryFolder top_{"profiles-db"};
    TemporaryFolder scratch_{"profiles-db-archives"};
    std::string secondFolder_;
};

TEST_F(ProfileDbTool, EachChildSeesOnlyItsOwnRecords) {
    // The last case joins the name to the option and ends it with a space; it must still find 小红,
    // so 7 comes back and not 3.
    const struct {
        std::vector<std::string> args;
        std::string search;
        int favourite;
    } cases[] = {
        {{}, "明", 3}, // no name: the first child, as before there were children
        {{"--profile", "小明"}, "明", 3},
        {{"--profile", "小红"}, "红", 7},
        {{"--profile=小红 "}, "红", 7},
    };
    for (const auto& c : cases) {
        const Json json = records(c.args);
        // Exactly one row is required: an export that mixed both children's records would hold
        // two.
        ASSERT_EQ(json.at("search_history").size(), 1u);
        EXPECT_EQ(json.at("search_history").at(0).at("font"), c.search);
        ASSERT_EQ(json.at("favourites").size(), 1u);
        EXPECT_EQ(json.at("favourites").at(0).at("font_index"), c.favourite);
    }
    // An unknown name is a wrong call, not a reason to fall back to the first child, and the
    // message lists the names that would work.
    const ToolRun unknown = ToolRun::of({"records", "--data", top_.path(), "--profile", "小白"});
    EXPECT_EQ(unknown.status, DbTool::kUsage);
    EXPECT_NE(unknown.err.find("no child called 小白"), std::string::npos) << unknown.err;
    EXPECT_NE(unknown.err.find("小明, 小红"), std::string::npos) << unknown.err;
}

TEST_F(ProfileDbTool, AChildsBackupRestoresIntoThatChildAlone) {
    const std::string archive = scratch_.file("hong.tar.gz");
    ASSERT_EQ(ToolRun::of({"backup", "--data", top_.path(), "--profile", "小红", "--out", archive}).status, 0);

    // 小红's records are lost; the first child's go on.
    fs::remove(secondFolder_ + SqliteManager::kFileName);
    // Read after 小红's database is gone and before the restore, so the comparison below covers just
    // what the restore does.
    const Json firstBefore = records({});

    const ToolRun restore = ToolRun::of({"restore", archive, "--data", top_.path(), "--profile", "小红"});
    ASSERT_EQ(restore.status, 0) << restore.err;
    const Json hong = records({"--profile", "小红"});
    EXPECT_EQ(hong.at("search_history").at(0).at("font"), "红");
    // The path must lie in her own folder; a restore that went to the top folder would name the
    // sheet there.
    EXPECT_EQ(hong.at("practice_sheets").at(0).at("file_path"), secondFolder_ + "image_1_7.png");
    EXPECT_EQ(records({}), firstBefore);
    // The dictionary copy and the list of children lie in the top folder and are shared, so a
    // restore of one child must not sweep them away.
    EXPECT_TRUE(fs::exists(top_.file("zidian_v3.db3")));
    EXPECT_TRUE(fs::exists(top_.file("profiles.txt")));
}

TEST_F(ProfileDbTool, AChildsBackupBroughtToAnotherFolderAddsTheChild) {
    const std::string archive = scratch_.file("hong.tar.gz");
    ASSERT_EQ(ToolRun::of({"backup", "--data", top_.path(), "--profile", "小红", "--out", archive}).status, 0);
    // A folder someone has learnt in (into one nobody has, she becomes its
    // first child: AChildRestoredIntoAnUnusedFolderIsItsFirstChild).
    TemporaryFolder other{"profiles-db-other"};
    fill(other.path(), "旧", 1);
    // A snapshot of the folder's files with their bytes, used twice: whole for the refused
    // archive, and for the database alone after the good one.
    const auto before = other.contents();
    scratch_.write("broken.tar.gz", "not an archive");
    // The name is new to this folder, so a good archive would add the child. The unchanged
    // contents show that the archive is checked before the list of children is written.
    ToolRun run = ToolRun::of({"restore", scratch_.file("broken.tar.gz"), "--data", other.path(), "--profile", "小红"});
    EXPECT_EQ(run.status, DbTool::kFailed);
    EXPECT_EQ(other.contents(), before) << "a refused archive adds no child";

    run = ToolRun::of({"restore", archive, "--data", other.path(), "--profile", "小红"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("added the child 小红"), std::string::npos) << run.out;
    const ToolRun hers = ToolRun::of({"records", "--data", other.path(), "--profile", "小红"});
    ASSERT_EQ(hers.status, 0) << hers.err;
    EXPECT_EQ(Json::parse(hers.out).at("search_history").at(0).at("font"), "红");
    // Compares the bytes of the database file, which is stricter than comparing exported records.
    EXPECT_EQ(other.contents().at(SqliteManager::kFileName), before.at(SqliteManager::kFileName))
        << "the first child's records are not touched";
}

// A new computer: restoring 小红 into a folder nobody has learnt in makes
// her its first child, so the tools' default (the first child) is her; a
// folder whose first child has records gets her as a second child.
TEST_F(ProfileDbTool, AChildRestoredIntoAnUnusedFolderIsItsFirstChild) {
    const std::string archive = scratch_.file("hers.tar.gz");
    ASSERT_EQ(ToolRun::of({"backup", "--data", top_.path(), "--profile", "小红", "--out", archive}).status, 0);
    // The number of children tells the two outcomes apart: with no records 小红 takes the first
    // place and stays alone, 1 in all; with records already there she is added after the first
    // child, which makes 2.
    const struct {
        bool learntIn;
        size_t children;
    } cases[] = {{false, 1}, {true, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.learntIn);
        TemporaryFolder other{"profiles-db-new-computer"};
        if (c.learntIn) fill(other.path(), "旧", 1);
        const ToolRun run = ToolRun::of({"restore", archive, "--data", other.path(), "--profile", "小红"});
        ASSERT_EQ(run.status, 0) << run.err;
        std::string error;
        const auto children = common::Profiles::open(other.path(), error);
        ASSERT_TRUE(children) << error;
        EXPECT_EQ(children->all().size(), c.children);
        // The last child is 小红 in both cases: the only one in the first, the added one in the
        // second.
        EXPECT_EQ(children->all().back().name, "小红");
        const ToolRun hers = ToolRun::of({"records", "--data", other.path(), "--profile", "小红"});
        EXPECT_EQ(Json::parse(hers.out).at("search_history").at(0).at("font"), "红");
        // Without --profile the tool reads the first child, so this gives her own word in the
        // unused folder and the earlier child's in the other.
        const ToolRun first = ToolRun::of({"records", "--data", other.path()});
        EXPECT_EQ(Json::parse(first.out).at("search_history").at(0).at("font"), c.learntIn ? "旧" : "红");
    }
}

TEST_F(ProfileDbTool, AChildsRestoreWaitsForTheAppOnTheTopFolder) {
    const std::string archive = scratch_.file("hong.tar.gz");
    ASSERT_EQ(ToolRun::of({"backup", "--data", top_.path(), "--profile", "小红", "--out", archive}).status, 0);
    // What the app holds while it runs, whichever child it shows.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t app = fork();
    if (app == 0) {
        // The lock is on the top folder although the restore goes into 小红's: one lock covers all
        // the children. The variable stays in scope through pause(), so the lock is held until the
        // process is killed.
        auto lock = common::DataFolderLock::tryLock(top_.path());
        (void)!write(ready[1], "x", 1);
        pause();
        // _exit leaves at once, without running the exit handlers this process copied from the
        // test program.
        _exit(0);
    }
    char byte = 0;
    // Blocks until the other process has written its byte.
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    const ToolRun refused = ToolRun::of({"restore", archive, "--data", top_.path(), "--profile", "小红"});
    // The process is killed and reaped before the expectations, so it does not linger whatever
    // they find.
    kill(app, SIGKILL);
    waitpid(app, nullptr, 0);
    EXPECT_EQ(refused.status, DbTool::kFailed);
    EXPECT_NE(refused.err.find("running on this data folder"), std::string::npos) << refused.err;
    // rfind with position 0 matches only at the start of a name. No such undo folder may exist,
    // because the refusal has to come before any of her files are moved.
    for (const auto& entry : fs::directory_iterator(secondFolder_))
        EXPECT_EQ(entry.path().filename().string().rfind("backup-before-restore-", 0), std::string::npos);
}

TEST_F(ProfileDbTool, TheWholeFamilyMovesToAnotherFolder) {
    const std::string family = scratch_.file("family");
    const ToolRun backup = ToolRun::of({"backup-all", "--data", top_.path(), "--out", family});
    ASSERT_EQ(backup.status, 0) << backup.err;
    EXPECT_NE(backup.out.find("backup of 2 children"), std::string::npos) << backup.out;
    // The folder now holds a backup, so naming it again is treated as a wrong call.
    EXPECT_EQ(ToolRun::of({"backup-all", "--data", top_.path(), "--out", family}).status, DbTool::kUsage)
        << "never over an earlier backup";

    TemporaryFolder other{"profiles-db-other"};
    const ToolRun restore = ToolRun::of({"restore-all", family, "--data", other.path()});
    ASSERT_EQ(restore.status, 0) << restore.err;
    std::string error;
    const auto children = common::Profiles::open(other.path(), error);
    ASSERT_TRUE(children) << error;
    // Two and not three: in an unused folder the family's first child takes the place of the
    // unnamed first one instead of being added beside it.
    ASSERT_EQ(children->all().size(), 2u);
    EXPECT_EQ(children->first().name, "小明");
    EXPECT_EQ(children->first().face, "tiger");
    EXPECT_EQ(children->all()[1].face, "fox");
    // Returns the first search word of one child in the new folder; an empty list asks for the
    // first child. It uses EXPECT because ASSERT needs a function that returns nothing.
    const auto searchOf = [&](const std::vector<std::string>& child) {
        std::vector<std::string> args = {"records", "--data", other.path()};
        args.insert(args.end(), child.begin(), child.end());
        const ToolRun run = ToolRun::of(args);
        EXPECT_EQ(run.status, 0) << run.err;
        return Json::parse(run.out).at("search_history").at(0).at("font").get<std::string>();
    };
    EXPECT_EQ(searchOf({}), "明");
    EXPECT_EQ(searchOf({"--profile", "小红"}), "红");

    // A folder whose first child is someone else: the family joins them.
    TemporaryFolder cousins{"profiles-db-cousins"};
    // Only a name is set here, and no records are written. That is enough for the place to count
    // as taken, so 小明 is added too: 1 child plus 2 makes 3.
    ASSERT_TRUE(
        common::Profiles::open(cousins.path(), error)->update(common::Profiles::kFirstId, "表哥", "bear", error));
    ASSERT_EQ(ToolRun::of({"restore-all", family, "--data", cousins.path()}).status, 0);
    const auto joined = common::Profiles::open(cousins.path(), error);
    ASSERT_EQ(joined->all().size(), 3u);
    EXPECT_EQ(joined->first().name, "表哥");
    // The first child had no database before, so none may appear: one here would mean that 小明's
    // records went into the wrong folder.
    EXPECT_FALSE(fs::exists(cousins.file(SqliteManager::kFileName))) << "表哥's folder is left alone";

    // Back into the first folder: each child finds itself by name.
    fs::remove(secondFolder_ + SqliteManager::kFileName);
    ASSERT_EQ(ToolRun::of({"restore-all", family, "--data", top_.path()}).status, 0);
    // Both names are already in the list, so nobody is added and the count stays at 2.
    EXPECT_EQ(common::Profiles::open(top_.path(), error)->all().size(), 2u);
    EXPECT_EQ(records({"--profile", "小红"}).at("search_history").at(0).at("font"), "红");
}

TEST_F(ProfileDbTool, AFamilyRestoreThatCannotBeWholeChangesNothing) {
    const std::string family = scratch_.file("family");
    ASSERT_EQ(ToolRun::of({"backup-all", "--data", top_.path(), "--out", family}).status, 0);
    TemporaryFolder crowded{"profiles-db-crowded"};
    {
        std::string error;
        auto children = common::Profiles::open(crowded.path(), error);
        // Five children join the first one, which makes six, and the tool then reports room for 0
        // more. Neither 小明 nor 小红 is among them, so both would need a new place.
        for (int n = 2; n <= 6; ++n) ASSERT_TRUE(children->add("孩子" + std::to_string(n), "cat", error)) << error;
    }
    // Taken after the scope above has ended, so the list of children is complete when the bytes
    // are recorded.
    const auto crowdedBefore = crowded.contents();
    ToolRun run = ToolRun::of({"restore-all", family, "--data", crowded.path()});
    EXPECT_EQ(run.status, DbTool::kFailed);
    EXPECT_NE(run.err.find("room for 0 more children"), std::string::npos) << run.err;
    EXPECT_EQ(crowded.contents(), crowdedBefore);

    // One damaged archive: no child is restored, none added.
    std::ofstream(family + "/" + FamilyBackup::archiveName(2), std::ios::trunc) << "not an archive";
    TemporaryFolder fresh{"profiles-db-fresh"};
    // Only the second archive is damaged. A restore that took the children one by one would have
    // brought 小明 in before failing on 小红, so an empty folder shows that every archive is checked
    // first. The message names the child, not the archive's file.
    run = ToolRun::of({"restore-all", family, "--data", fresh.path()});
    EXPECT_EQ(run.status, DbTool::kFailed);
    EXPECT_NE(run.err.find("the backup of 小红"), std::string::npos) << run.err;
    EXPECT_TRUE(fresh.contents().empty());
    EXPECT_EQ(ToolRun::of({"restore-all", scratch_.path(), "--data", fresh.path()}).status, DbTool::kFailed)
        << "a folder without the list of children is no family backup";
}

// A teacher's summary names each child as the family does, whatever the
// archives are called: a family's backup calls them child-1, child-2..., and
// every family's first child would be "child-1" on the class's page.
TEST_F(ProfileDbTool, TheClassSummaryNamesEachChildByTheirBackup) {
    // The class command is given a package folder with fonts in it; this one holds just two font
    // names, both linked to one system font.
    TemporaryFolder package{"profiles-db-package"};
    fs::create_directories(package.root() / "fonts");
    for (const char* name : {"fonts/kt.ttf", "fonts/huawenyuanti.ttf"})
        fs::create_symlink("/usr/share/fonts/truetype/arphic/ukai.ttc", package.root() / name);
    const std::string family = scratch_.file("family");
    ASSERT_EQ(ToolRun::of({"backup-all", "--data", top_.path(), "--out", family}).status, 0);
    // Neither this file name nor the next says whose backup it is, so the right names in the
    // summary can only come from inside the archives.
    const std::string hers = scratch_.file("backup.tar.gz");
    ASSERT_EQ(ToolRun::of({"backup", "--data", top_.path(), "--profile", "小红", "--out", hers}).status, 0);
    const std::string his = scratch_.file("monday.tar.gz");
    ASSERT_EQ(ToolRun::of({"backup", "--data", top_.path(), "--out", his}).status, 0);
    // A first child never given a name: the file name, as for older backups.
    TemporaryFolder unnamed{"profiles-db-unnamed"};
    fill(unnamed.path(), "无", 2);
    // With no name in the backup, the summary takes the file name without .tar.gz, here 王小二.
    const std::string nobody = scratch_.file("王小二.tar.gz");
    ASSERT_EQ(ToolRun::of({"backup", "--data", unnamed.path(), "--out", nobody}).status, 0);

    const std::string out = scratch_.file("class");
    const ToolRun run =
        ToolRun::of({"class", "--out", out, "--package", package.path(), family + "/" + FamilyBackup::archiveName(1),
                     family + "/" + FamilyBackup::archiveName(2), hers, his, nobody});
    ASSERT_EQ(run.status, 0) << run.err;
    std::ifstream csv(out + "/class.csv");
    std::vector<std::string> names;
    // Keeps what stands before the first comma of each line. The names used here have no comma,
    // and the heading line gives "name".
    for (std::string line; std::getline(csv, line);) names.push_back(line.substr(0, line.find(',')));
    // The rows follow the order of the arguments, one for each archive: 小红 and 小明 appear twice
    // because two backups of the same child are not merged.
    EXPECT_EQ(names, (std::vector<std::string>{"name", "小明", "小红", "小红", "小明", "王小二"}));
}

// The consent, the window's place and the addresses belong to the computer:
// a child's backup restored into the top folder (the first child's), with
// settings of its own or none, leaves them as they are and brings only the
// child's learning settings.
TEST_F(ProfileDbTool, ARestoreKeepsThisComputersOwnSettings) {
    // Of these four settings only gif_speed_percent belongs to the child; the other three have to
    // survive both restores.
    const std::string computers = R"({"appUseTime_new":4,"host_consent":1,"window_width":1280,"gif_speed_percent":50})";
    // Makes sure that the first archive carries no settings; removing a file that is not there is
    // no error.
    fs::remove(secondFolder_ + "settings.json");
    const std::string plain = scratch_.file("plain.tar.gz");
    ASSERT_EQ(ToolRun::of({"backup", "--data", top_.path(), "--profile", "小红", "--out", plain}).status, 0);
    // The consent here is 0 and the computer's is 1, so a restore that copied the child's file
    // whole would be caught.
    std::ofstream(secondFolder_ + "settings.json") << R"({"gif_speed_percent":200,"host_consent":0})";
    const std::string hers = scratch_.file("hers.tar.gz");
    ASSERT_EQ(ToolRun::of({"backup", "--data", top_.path(), "--profile", "小红", "--out", hers}).status, 0);
    // With settings of her own the speed goes from 50 to 200 and the consent stays 1. With none
    // the speed disappears: the learning settings are replaced as a set, not merged, so the
    // previous child's 50 does not carry over.
    const struct {
        std::string archive;
        Json settings;
    } cases[] = {
        {hers, Json::parse(R"({"appUseTime_new":4,"host_consent":1,"window_width":1280,"gif_speed_percent":200})")},
        {plain, Json::parse(R"({"appUseTime_new":4,"host_consent":1,"window_width":1280})")},
    };
    for (const auto& c : cases) {
        // Each case starts from the same settings. The temporary stream closes at the end of the
        // statement, so the file is complete before the restore reads it.
        std::ofstream(top_.file("settings.json"), std::ios::trunc) << computers;
        const ToolRun run = ToolRun::of({"restore", c.archive, "--data", top_.path()});
        ASSERT_EQ(run.status, 0) << run.err;
        std::ifstream file(top_.file("settings.json"));
        EXPECT_EQ(Json::parse(file), c.settings) << c.archive;
    }
}

} // namespace
