/*
 * Runs the database tool's commands on temporary folders and checks that a backup restores to the
 * same records and sheets, and that a refused or failed restore leaves the target as it was. The
 * fixture fills the source folder with data tagged "a" and reads its backup into memory; tests
 * that need existing data fill the target with tag "b", so the two sets can't be confused. Altered
 * archives are built from the good entries with the manifest's hashes made to match again, which
 * leaves only the intended fault. Folder states taken before and after a run prove that nothing
 * moved. Two tests run a second thread that saves while backups are taken, so those check what
 * must hold at any moment, not exact contents.
 */
#include "common/DataFolderLock.h"
#include "data/SheetRow.h"
#include "data/SqliteManager.h"
#include "data/WaitingSheetRows.h"
#include "review/ReviewDeck.h"
#include "store/SqliteConnection.h"
#include "tests/data/BackupFixture.h"
#include "tests/data/DbToolRun.h"
#include "tests/support/HotJournal.h"
#include "tests/support/TemporaryFolder.h"
#include "tools/quillora-db/BackupArchive.h"
#include "tools/quillora-db/DbTool.h"
#include "tools/quillora-db/RestoreCheck.h"
#include "tools/quillora-db/Sha256.h"
#include "tools/quillora-db/TarArchive.h"

#include <archive.h>
#include <archive_entry.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <sys/wait.h>
#include <thread>

namespace {

using namespace backup_fixture;

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class BackupRestore : public BackupFixture {};

TEST_F(BackupRestore, ArchiveHoldsSnapshotSheetsSettingsAndAManifestOfHashes) {
    std::vector<std::string> names;
    for (const ArchiveEntry& entry : good_) names.push_back(entry.path);
    // Compared as a list, so the order in the archive counts too: the manifest comes first, which
    // other tests rely on when they replace entry 0. Tag "a" has character code 97, so the sheets
    // are image_1_97.png and image_2_97.png.
    EXPECT_EQ(names, (std::vector<std::string>{"manifest.json", "user_record.db3", "settings.json",
                                               "sheets/" + sheetOf(1, "a"), "sheets/" + sheetOf(2, "a")}));
    const Json manifest = Json::parse(entryBytes("manifest.json"));
    EXPECT_EQ(manifest["format"], 1);
    // The four files are the database, the settings and the two sheets; neither the manifest
    // itself nor the dictionary copy is counted.
    EXPECT_EQ(manifest["counts"], Json::parse(R"({"practice_records":1,"practice_sheets":1,"favourites":1,
        "search_history":1,"search_sheets":1,"files":4})"));
    // Hashes the bytes really stored under each listed name. A name without an entry yields empty
    // bytes, so its hash would differ as well.
    for (const Json& file : manifest["files"])
        EXPECT_EQ(file["sha256"], Sha256::hex(entryBytes(file["path"]))) << file["path"];
}

TEST_F(BackupRestore, FreshFolderGetsTheSameRecordsAndIdenticalSheets) {
    // This subfolder does not exist yet, so the restore has to create it.
    const fs::path fresh = target_.root() / "new-machine";
    const ToolRun restore = ToolRun::of({"restore", archive_, "--data", fresh.string()});
    ASSERT_EQ(restore.status, 0) << restore.err;
    // Not const, because its paths are rewritten below to what the restored records should say.
    Json before = Json::parse(ToolRun::of({"records", "--data", source_.path()}).out);
    const Json after = Json::parse(ToolRun::of({"records", "--data", fresh.string()}).out);
    // The stored paths now name the restoring folder.
    const std::string restoredDir = fresh.string() + "/";
    // Just these three path fields may differ between the two folders. Comparing the whole
    // documents afterwards shows that everything else, ids included, came through unchanged.
    before["practice_sheets"][0]["file_path"] = restoredDir + sheetOf(1, "a");
    before["search_sheets"][0]["file_path"] = restoredDir + sheetOf(2, "a");
    before["sheet_grades"][0]["image_path"] = restoredDir + sheetOf(1, "a");
    EXPECT_EQ(after, before);
    for (const std::string& name : {sheetOf(1, "a"), sheetOf(2, "a"), std::string("settings.json")})
        EXPECT_EQ(Sha256::hex(readFile(fresh / name)), Sha256::hex(readFile(source_.file(name)))) << name;
}

TEST_F(BackupRestore, CurrentDataIsMovedAsideBeforeTheArchiveIsPutInPlace) {
    fillDataFolder(target_, "b");
    // Read before the restore, since the file at this path is replaced by the archive's database.
    const auto oldDatabase = readFile(target_.file("user_record.db3"));
    ASSERT_EQ(ToolRun::of({"restore", archive_, "--data", target_.path()}).status, 0);
    std::vector<fs::path> asideFolders;
    // The folder's exact name isn't known in advance, so it is found by its prefix; rfind with
    // position 0 matches at the start of the name only.
    for (const auto& entry : fs::directory_iterator(target_.root()))
        if (entry.path().filename().string().rfind("backup-before-restore-", 0) == 0) asideFolders.push_back(entry);
    ASSERT_EQ(asideFolders.size(), 1u);
    EXPECT_EQ(readFile(asideFolders[0] / "user_record.db3"), oldDatabase);
    EXPECT_EQ(readFile(asideFolders[0] / sheetOf(1, "b")), sheetPng("sheet one b"));
    EXPECT_EQ(readFile(asideFolders[0] / "settings.json"), "{\"volume\": \"b\"}");
    // The old sheet is image_1_98.png and the new one image_1_97.png. Because the names differ, a
    // sheet that was merely left behind would show up here instead of being overwritten.
    EXPECT_FALSE(fs::exists(target_.file(sheetOf(1, "b"))));
    EXPECT_EQ(readFile(target_.file(sheetOf(1, "a"))), sheetPng("sheet one a"));
    // The dictionary copy is in neither the archive nor the move: it must still be in the folder
    // itself.
    EXPECT_EQ(readFile(target_.file("zidian_v3.db3")), "dictionary copy");
    const Json records = Json::parse(ToolRun::of({"records", "--data", target_.path()}).out);
    EXPECT_EQ(records["practice_records"][0]["record_name"], "\xE7\xAC\xAC"
                                                             "a");
}

TEST_F(BackupRestore, HostileArchivesAreRefusedAndChangeNothing) {
    fillDataFolder(target_, "b");
    std::string damagedDb = entryBytes("user_record.db3");
    // Overwrites every seventh byte from 1024 on and leaves the start, with SQLite's file header,
    // intact. The file is thus still taken for a database and is refused by the integrity check,
    // unlike the later case made of plain x bytes.
    for (size_t i = 1024; i < damagedDb.size(); i += 7) damagedDb[i] = static_cast<char>(0x5a);
    const std::string good = readFile(archive_);
    SheetRow waiting;
    waiting.table = SheetRow::Table::Search;
    // A kept row as it would lie beside image_7_7.png. Its case below archives the row alone,
    // without that sheet.
    const std::string keptRow = waiting.toJson("image_7_7.png");
    // One refusal: how to make the archive at a given path, and a piece of the error text that
    // shows it was refused for this reason and not for another.
    struct Case {
        const char* what;
        std::function<void(const std::string&)> make;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"dot-dot path",
         [&](const std::string& p) {
             writeRawArchive(p, {{"../escape.png", "x"}});
         },
         "'..'"},
        {"nested dot-dot",
         [&](const std::string& p) {
             // Goes one folder down and two up, so it also ends outside the target although it
             // begins with an allowed folder.
             writeRawArchive(p, {{"sheets/../../x.png", "x"}});
         },
         "'..'"},
        {"absolute path",
         [&](const std::string& p) {
             writeRawArchive(p, {{"/tmp/abs.png", "x"}});
         },
         "absolute"},
        {"symlink",
         [&](const std::string& p) {
             writeRawArchive(p, {{"sheets/a.png", "", AE_IFLNK, "/etc/passwd"}});
         },
         "symbolic link"},
        {"folder entry",
         [&](const std::string& p) {
             writeRawArchive(p, {{"sheets", "", AE_IFDIR}});
         },
         "refused"},
        {"hash mismatch",
         [&](const std::string& p) {
             // The helper would make the manifest agree with the changed sheet, so the original
             // manifest is put back as entry 0 to make the two disagree.
             std::vector<RawEntry> entries = withEntry("sheets/" + sheetOf(1, "a"), "tampered");
             entries[0].bytes = entryBytes("manifest.json"); // the honest manifest
             writeRawArchive(p, entries);
         },
         "differs from the manifest"},
        {"unlisted file",
         [&](const std::string& p) {
             // Replacing the settings with their own bytes changes nothing; it is a way to get the
             // full list of good entries. The extra sheet is then added after the manifest was
             // made, so the manifest doesn't know it.
             std::vector<RawEntry> entries = withEntry("settings.json", entryBytes("settings.json"));
             entries.push_back({"sheets/extra.png", "x"});
             writeRawArchive(p, entries);
         },
         "does not list"},
        {"no manifest",
         [&](const std::string& p) {
             writeRawArchive(p, {{"user_record.db3", "x"}});
         },
         "manifest"},
        {"truncated", [&](const std::string& p) { std::ofstream(p) << good.substr(0, good.size() / 2); }, "truncated"},
        {"not an archive", [&](const std::string& p) { std::ofstream(p) << "hello"; }, "archive"},
        {"database fails its check",
         [&](const std::string& p) { writeRawArchive(p, withEntry("user_record.db3", damagedDb)); }, "integrity check"},
        {"not a database",
         [&](const std::string& p) { writeRawArchive(p, withEntry("user_record.db3", std::string(4096, 'x'))); },
         "user_record.db3"},
        {"sheet named like the database",
         [&](const std::string& p) { writeRawArchive(p, withEntry("sheets/zidian_v3.db3", "x")); },
         "not a file a backup holds"},
        {"kept row without its sheet",
         [&](const std::string& p) { writeRawArchive(p, withEntry("sheets/image_7_7.png.row.json", keptRow)); },
         "without its sheet"},
        {"2 GB declared", [&](const std::string& p) { writeDeclaredSizeArchive(p, 2ull << 30); }, "over the limit"},
        {"missing file", [&](const std::string&) {}, "cannot open"},
    };
    // Taken once for all the cases: as each must leave the folder in this state, each also starts
    // from it.
    const auto before = folderState(target_.root());
    for (const Case& c : cases) {
        // The distance from the first element is the case's index, which gives each archive its
        // own name, such as hostile-0. This needs the loop variable to be a reference into the
        // vector.
        const std::string path = scratch_.file(std::string("hostile-") + std::to_string(&c - cases.data()));
        // The last case writes nothing here, so the restore is given a path where no file exists.
        c.make(path);
        const ToolRun run = ToolRun::of({"restore", path, "--data", target_.path()});
        EXPECT_EQ(run.status, DbTool::kFailed) << c.what;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.what << ": " << run.err;
        EXPECT_EQ(folderState(target_.root()), before) << c.what;
    }
    // The first case's path would land beside the target folder, where the folder state doesn't
    // look, so it is checked separately.
    EXPECT_FALSE(fs::exists(target_.root().parent_path() / "escape.png"));
}

TEST_F(BackupRestore, SheetsWaitingForTheirRowsTravelWithTheirKeptRows) {
    SheetRow row;
    row.table = SheetRow::Table::Search;
    row.searchfontId = 1;
    row.fontTitle = "kept";
    std::string error;
    source_.write("image_3_3.png", sheetPng("waiting"));
    // Writes the row to image_3_3.png.row.json next to the sheet. That file is what makes the
    // sheet count as waiting, where image_4_4.png without one is a stray.
    ASSERT_TRUE(row.keepBeside(source_.file("image_3_3.png"), error)) << error;
    source_.write("image_4_4.png", sheetPng("stray")); // no row, nothing kept: not the child's record
    // A row in the records and still kept beside its sheet (the app was cut
    // off between the two, or inserted it while the backup read): the sheet
    // goes in once.
    ASSERT_TRUE(row.keepBeside(source_.file(sheetOf(2, "a")), error)) << error;
    const std::string archive = scratch_.file("waiting.tar.gz");
    ASSERT_EQ(ToolRun::of({"backup", "--data", source_.path(), "--out", archive}).status, 0);
    // A multiset keeps repeated names, so a sheet archived twice, once for its record and once for
    // its kept row, would give a count of 2 below.
    std::multiset<std::string> names;
    const auto entries = TarArchive::read(archive, RestoreCheck::archiveLimits(), error);
    ASSERT_TRUE(entries) << error;
    for (const ArchiveEntry& entry : *entries) names.insert(entry.path);
    EXPECT_TRUE(names.count("sheets/image_3_3.png") && names.count("sheets/image_3_3.png.row.json"));
    EXPECT_EQ(names.count("sheets/" + sheetOf(2, "a")), 1u);
    EXPECT_EQ(names.count("sheets/" + sheetOf(2, "a") + ".row.json"), 1u);
    EXPECT_FALSE(names.count("sheets/image_4_4.png"));

    // The target's own waiting row belongs to its records: moved aside with them.
    fillDataFolder(target_, "b");
    target_.write("image_5_5.png", sheetPng("waiting b"));
    ASSERT_TRUE(row.keepBeside(target_.file("image_5_5.png"), error)) << error;
    const ToolRun restore = ToolRun::of({"restore", archive, "--data", target_.path()});
    ASSERT_EQ(restore.status, 0) << restore.err;
    // Compared byte for byte with the source folder: the waiting sheet, the sheet that has both a
    // record and a kept row, and the two row files.
    for (const std::string& name : {std::string("image_3_3.png"), std::string("image_3_3.png.row.json"),
                                    sheetOf(2, "a"), sheetOf(2, "a") + ".row.json"})
        EXPECT_EQ(readFile(target_.file(name)), readFile(source_.file(name))) << name;
    // The first name was not archived at all; the other two were the target's own and must have
    // left with its old records.
    for (const char* name : {"image_4_4.png", "image_5_5.png", "image_5_5.png.row.json"})
        EXPECT_FALSE(fs::exists(target_.file(name))) << name;
    // The restored row must also be readable as a row, since the app records the sheet from it
    // later.
    EXPECT_TRUE(SheetRow::readBeside(target_.file("image_3_3.png"), error)) << error;
}

TEST_F(BackupRestore, BackupWhileSheetsAreBeingSavedRestoresConsistently) {
    // The app's own save path, with nothing but the record store's policy:
    // each backup's snapshot holds a read lock that every save must wait out.
    std::atomic<bool> stop{false};
    // Written by the saving thread and read by the test, hence atomic.
    std::atomic<int> saved{0}, failed{0};
    std::thread writer([&] {
        // The thread opens its own connection, so its saves compete with the backup for the
        // database's locks as a running app's would.
        SqliteManager db(source_.path());
        if (!db.openOrCreateSqliteDatebase()) {
            ++failed;
            return;
        }
        for (int n = 0; !stop; ++n) {
            const std::string name = "image_5_" + std::to_string(n) + ".png";
            // The sheet is on disk before its row is inserted. A snapshot that holds the row can
            // therefore count on finding the file.
            source_.write(name, sheetPng("sheet " + std::to_string(n)));
            const int record = db.insertRecordReturningId_game560("r", 1, 1, 1);
            const bool ok =
                record > 0 && db.insertFontGraded_game560(record, 1, source_.file(name), {"\xE4\xBA\xBA", 3, "[]"});
            // The conditional picks one of the two counters itself, not a copy, so the increment
            // reaches it.
            ++(ok ? saved : failed);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    });
    for (int round = 0; round < 5; ++round) {
        const std::string out = scratch_.file("live-" + std::to_string(round) + ".tar.gz");
        ASSERT_EQ(ToolRun::of({"backup", "--data", source_.path(), "--out", out}).status, 0);
        // Each round restores into a folder of its own, so no earlier round's records can make up
        // for something left out.
        const fs::path fresh = target_.root() / ("round" + std::to_string(round));
        ASSERT_EQ(ToolRun::of({"restore", out, "--data", fresh.string()}).status, 0) << round;
        const Json records = Json::parse(ToolRun::of({"records", "--data", fresh.string()}).out);
        // A save is in the snapshot whole or not at all: every sheet row's
        // record is there, with its grade. (The app writes a pass's record
        // just before its first sheet, so the newest record may have none yet.)
        std::set<long long> recordIds;
        for (const Json& record : records["practice_records"]) recordIds.insert(record["id"].get<long long>());
        EXPECT_LE(records["practice_sheets"].size(), records["practice_records"].size() + 1);
        // The fixture's sheet without a grade, and every saved one with its own.
        EXPECT_EQ(records["sheet_grades"].size() + 1,
                  records["practice_sheets"].size() + records["search_sheets"].size());
        for (const Json& sheet : records["practice_sheets"]) {
            EXPECT_EQ(recordIds.count(sheet["record_id"].get<long long>()), 1u) << sheet;
            // The path names the restored folder, so this checks that the sheet itself was
            // archived and put back, not just its row.
            const std::string path = sheet["file_path"];
            EXPECT_TRUE(fs::is_regular_file(path)) << path;
        }
    }
    // The thread is stopped and joined before its counters are judged, so no save is still under
    // way.
    stop = true;
    writer.join();
    EXPECT_EQ(failed, 0) << "saves refused while a backup read the records";
    // Without a single save the rounds above would have tested nothing beside a writer.
    EXPECT_GT(saved, 0);
}

// The app's way with a sheet whose row could not go in: kept beside it, then
// recorded by the next save, which removes the kept file. A backup meanwhile
// holds every such sheet that was there when it began, by its row or by its
// kept row.
TEST_F(BackupRestore, BackupWhileKeptRowsAreRecordedLeavesNoSheetOut) {
    std::atomic<bool> stop{false};
    std::atomic<int> recorded{0};
    std::thread app([&] {
        SqliteManager db(source_.path());
        // A quiet return is enough here: nothing is recorded then, and the last check of the test
        // fails.
        if (!db.openOrCreateSqliteDatebase()) return;
        SheetRow row;
        row.table = SheetRow::Table::Search;
        row.searchfontId = 1;
        row.fontTitle = "kept";
        for (int n = 0; !stop; ++n) {
            const std::string name = "image_6_" + std::to_string(n) + ".png";
            // The order matters to the list made below: the sheet first, then its kept row, then
            // its record. At any moment only the newest sheet can be without both.
            source_.write(name, sheetPng("kept " + std::to_string(n)));
            if (!WaitingSheetRows::keep(row, source_.file(name), false)) return;
            // Leaves a short while in which the sheet is known by its kept row alone, so that
            // backups can begin in that state too.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            // Turns the kept rows into records and adds how many went in. The callback answers
            // true for whatever card answer it is given, so none is held back on that account.
            recorded +=
                static_cast<int>(WaitingSheetRows::recordAll(source_.path(), db, [](const SheetRow::WriteCardAnswer&) {
                                     return true;
                                 }).recorded.size());
        }
    });
    // The change from kept row to record is brief, so many rounds are run to make it likely that
    // some backups fall right into it.
    for (int round = 0; round < 150; ++round) {
        // Every sheet the writer has kept by now: all but its newest are
        // recorded or kept, and the newest is once its row is beside it.
        std::vector<std::string> present;
        // Stays at -1 until the first sheet is seen; the list is then empty and the round checks
        // nothing.
        int newest = -1;
        // The number starts after the eight characters of image_6_ and stoi stops at the dot, so
        // image_6_42.png gives 42. Row files end in .json and are passed over.
        for (const auto& entry : fs::directory_iterator(source_.root()))
            if (const std::string name = entry.path().filename().string();
                name.rfind("image_6_", 0) == 0 && entry.path().extension() == ".png")
                newest = std::max(newest, std::stoi(name.substr(8)));
        for (int n = 0; n < newest; ++n) present.push_back("image_6_" + std::to_string(n) + ".png");
        // The newest sheet may have been written a moment ago with no row yet, and a backup may
        // then leave it out. With 7 as the newest, sheets 0 to 6 are expected for certain and 7
        // only if its row file is there.
        if (newest >= 0 && fs::exists(source_.file("image_6_" + std::to_string(newest) + ".png.row.json")))
            present.push_back("image_6_" + std::to_string(newest) + ".png");
        const std::string out = scratch_.file("kept-" + std::to_string(round) + ".tar.gz");
        // Starts after the list was made. Sheets that arrive later may or may not be in the
        // archive, and the check below doesn't ask about them.
        ASSERT_EQ(ToolRun::of({"backup", "--data", source_.path(), "--out", out}).status, 0);
        std::set<std::string> archived;
        const auto entries = TarArchive::read(out, RestoreCheck::archiveLimits(), error_);
        ASSERT_TRUE(entries) << error_;
        for (const ArchiveEntry& entry : *entries) archived.insert(entry.path);
        for (const std::string& name : present)
            EXPECT_EQ(archived.count("sheets/" + name), 1u) << round << ": " << name;
    }
    stop = true;
    app.join();
    EXPECT_GT(recorded, 0);
}

TEST_F(BackupRestore, ADatabaseWithMoreThanOurSchemaIsRefused) {
    fillDataFolder(target_, "b");
    const auto before = folderState(target_.root());
    const std::string database = entryBytes("user_record.db3");
    // Each pair is a statement run on a copy of the good database and the words the refusal must
    // contain. The last two keep the table's name and change its layout, by an added column and by
    // a check constraint, so comparing names alone would not catch them.
    const std::pair<const char*, const char*> cases[] = {
        {"create trigger wipe after insert on t_font_game560 begin delete from t_record_game560; end",
         "holds the trigger wipe, which our records never have"},
        {"create view sheets as select * from t_font_game560", "holds the view sheets, which"},
        {"create virtual table notes using fts5(body)", "holds the virtual table notes, which"},
        {"create table t_extra(x)", "holds the table t_extra, which"},
        {"create index by_path on t_font_game560(file_path)", "holds the index by_path, which"},
        {"alter table t_searchfont_game626 add column note text",
         "holds the table t_searchfont_game626, laid out otherwise than ours"},
        {"drop table t_likefont_game560; create table t_likefont_game560(id integer primary key autoincrement,"
         "book_no integer check(book_no < 0),book_type integer,book_calalog_index integer,font_index integer)",
         "holds the table t_likefont_game560, laid out otherwise than ours"},
    };
    for (const auto& [sql, message] : cases) {
        const std::string path = scratch_.file("hostile-schema.tar.gz");
        // The manifest's hash is made to match the altered database, so the refusal can only come
        // from looking at the schema.
        writeRawArchive(path, withEntry("user_record.db3", alteredDatabase(scratch_, database, sql)));
        const ToolRun run = ToolRun::of({"restore", path, "--data", target_.path()});
        EXPECT_EQ(run.status, DbTool::kFailed) << sql;
        EXPECT_NE(run.err.find(message), std::string::npos) << sql << ": " << run.err;
        EXPECT_EQ(folderState(target_.root()), before) << sql;
    }
    // The whole schema the app makes, review deck and the rows a catalogue
    // change kept aside included, is accepted, and the catalogue edition the
    // records were re-filed for comes back with them.
    const std::string withDeck = alteredDatabase(
        scratch_, database, std::string(SqliteManager::kEditionKeptSchema) + "; pragma user_version = 2");
    // Opens the deck on the file that the helper left in the scratch folder, so that the review
    // tables are added to it. The archive is built from that file afterwards, not from the bytes
    // returned earlier, which don't have them.
    ASSERT_TRUE(review::ReviewDeck::open(scratch_.file("altered.db3"), error_)) << error_;
    writeRawArchive(scratch_.file("deck.tar.gz"), withEntry("user_record.db3", readFile(scratch_.file("altered.db3"))));
    const ToolRun run = ToolRun::of({"restore", scratch_.file("deck.tar.gz"), "--data", target_.path()});
    EXPECT_EQ(run.status, 0) << run.err;
    SqliteConnection restored;
    // Opened read-only, so that looking at the result can't change it.
    ASSERT_EQ(restored.open(target_.file("user_record.db3"), SQLITE_OPEN_READONLY), SQLITE_OK);
    int rc = SQLITE_OK;
    const ResultRows version = restored.query("pragma user_version", {}, rc);
    ASSERT_EQ(version.size(), 1u);
    EXPECT_EQ(version.front().at("user_version"), "2");
}

// The records of `dir` as a crash in the middle of a big write leaves them.
void leaveHotJournal(const TemporaryFolder& dir) {
    // The leading colons reach the support function of the same name, which takes the path of a
    // database file. Without them the name would mean this wrapper, which takes a folder.
    ASSERT_TRUE(::leaveHotJournal(dir.file("user_record.db3")));
}

// The records and a backup after such a crash, before the app started
// again, show what was last committed.
TEST_F(BackupRestore, ABackupAfterACrashInAWriteHoldsWhatWasCommitted) {
    // What was last committed, taken before the interrupted write is staged.
    const std::string before = ToolRun::of({"records", "--data", source_.path()}).out;
    leaveHotJournal(source_);
    const ToolRun records = ToolRun::of({"records", "--data", source_.path()});
    EXPECT_EQ(records.status, 0) << records.err;
    EXPECT_EQ(records.out, before);
    // Staged a second time because the records command may already have rolled the first one back,
    // and the backup has to meet a crash of its own.
    leaveHotJournal(source_);
    const std::string out = scratch_.file("after-crash.tar.gz");
    const ToolRun backup = ToolRun::of({"backup", "--data", source_.path(), "--out", out});
    ASSERT_EQ(backup.status, 0) << backup.err;
    const fs::path fresh = target_.root() / "fresh";
    ASSERT_EQ(ToolRun::of({"restore", out, "--data", fresh.string()}).status, 0);
    const Json restored = Json::parse(ToolRun::of({"records", "--data", fresh.string()}).out);
    // The search history is compared alone, since the sheet tables hold paths that change with the
    // folder.
    EXPECT_EQ(restored["search_history"], Json::parse(before)["search_history"]);
}

// The current records left by a crash mid-write, and a sheet no row names:
// every sheet of the folder goes aside with the database (the write rolled
// back), none is left for the start-up sweep to remove.
TEST_F(BackupRestore, EverySheetOfTheFolderGoesAsideAlsoAfterACrashInAWrite) {
    fillDataFolder(target_, "b");
    // Read before the crash is staged, so it is what the set-aside database must show once the
    // write is rolled back.
    const std::string before = ToolRun::of({"records", "--data", target_.path()}).out;
    target_.write("image_77_77.png", sheetPng("no row names it"));
    // Comes after the sheets are in place, so the restore finds the interrupted write and the
    // unnamed sheet together.
    leaveHotJournal(target_);
    const ToolRun run = ToolRun::of({"restore", archive_, "--data", target_.path()});
    ASSERT_EQ(run.status, 0) << run.err;
    fs::path aside;
    for (const auto& entry : fs::directory_iterator(target_.root()))
        if (entry.path().filename().string().rfind("backup-before-restore-", 0) == 0) aside = entry.path();
    // The first two sheets have rows in the old records, the third has none. A restore that moved
    // only what the records name would leave image_77_77.png behind.
    for (const std::string& name : {sheetOf(1, "b"), sheetOf(2, "b"), std::string("image_77_77.png")}) {
        EXPECT_FALSE(fs::exists(target_.file(name))) << name;
        EXPECT_TRUE(fs::exists(aside / name)) << name;
    }
    // Compared as text, so even the sheet paths stored in the set-aside database must be the ones
    // they were.
    EXPECT_EQ(ToolRun::of({"records", "--data", aside.string()}).out, before);
}

// A failure after the current data were moved aside (here a folder in the
// way of a restored sheet) puts every file back where it was.
TEST_F(BackupRestore, AFailureHalfWayPutsThePreviousDataBack) {
    fillDataFolder(target_, "b");
    // Writing a file below this name makes image_2_97.png a folder, where the archive has a sheet
    // to put. The tag "b" data doesn't use the name, so the old files can be moved aside first.
    target_.write(sheetOf(2, "a") + "/kept.txt", "a folder where the archive has a sheet");
    // Taken after the obstacle was made, so the obstacle and the file in it must survive as well.
    const auto before = folderState(target_.root());
    const ToolRun run = ToolRun::of({"restore", archive_, "--data", target_.path()});
    EXPECT_EQ(run.status, DbTool::kFailed);
    EXPECT_NE(run.err.find("the previous data is back"), std::string::npos) << run.err;
    // An exact match also rules out leftovers, such as an empty set-aside folder, a journal or
    // sheets already put in place.
    EXPECT_EQ(folderState(target_.root()), before);
    const Json records = Json::parse(ToolRun::of({"records", "--data", target_.path()}).out);
    EXPECT_EQ(records["practice_records"][0]["record_name"], "\xE7\xAC\xAC"
                                                             "b");
}

// Whoever holds the folder's lock is named: the app, or another restore,
// whose journal may sit in another child's folder right under it.
TEST_F(BackupRestore, RestoreIsRefusedWhileTheFolderIsHeldAndSaysByWhom) {
    struct Case {
        // The subfolder that gets a restore journal, or null for none. Both cases hold the same
        // lock, so the journal alone decides which of the two messages is given.
        const char* journalIn;
        const char* said;
    };
    const Case cases[] = {
        {nullptr, "Quillora is running on this data folder"},
        {"other-child/", "a restore is under way on this data folder"},
    };
    fillDataFolder(target_, "b");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.said);
        if (c.journalIn) target_.write(std::string(c.journalIn) + ".restore-journal", "quillora restore journal 1\n");
        // Taken with the journal in place, since a refused restore must leave that file alone too.
        const auto before = folderState(target_.root());
        {
            // Held in an inner block, so the lock is let go before the next case and before the
            // final restore.
            const auto holder = common::DataFolderLock::tryLock(target_.path());
            ASSERT_TRUE(holder.held());
            const ToolRun run = ToolRun::of({"restore", archive_, "--data", target_.path()});
            EXPECT_EQ(run.status, DbTool::kFailed);
            EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
            EXPECT_EQ(folderState(target_.root()), before);
        }
        // The journal goes away with its subfolder, so the restore after the loop meets neither a
        // lock nor a sign of another restore.
        if (c.journalIn) fs::remove_all(target_.path() + c.journalIn);
    }
    // The same command succeeds once the folder is free, which shows that the lock was the reason
    // for the refusals.
    EXPECT_EQ(ToolRun::of({"restore", archive_, "--data", target_.path()}).status, 0);
}

TEST_F(BackupRestore, TheDataEachRestoreReplacedIsListedAndRemovedByName) {
    fillDataFolder(target_, "b");
    // Two restores in quick succession must still make two set-aside folders with different names.
    for (int round = 0; round < 2; ++round)
        ASSERT_EQ(ToolRun::of({"restore", archive_, "--data", target_.path()}).status, 0);
    std::vector<std::string> kept;
    for (const auto& entry : fs::directory_iterator(target_.root()))
        if (entry.path().filename().string().rfind("backup-before-restore-", 0) == 0)
            kept.push_back(entry.path().filename().string());
    // Sorted so that kept[0] is the first restore's folder and kept[1] the second's; the file
    // counts and the removals below depend on this.
    std::sort(kept.begin(), kept.end());
    ASSERT_EQ(kept.size(), 2u);
    // Look-alikes that are not a restore's: a link to a folder elsewhere, a
    // file, and the folder's own data.
    scratch_.write("elsewhere/precious.txt", "not ours to remove");
    // Has the right prefix but leads to a folder outside the data folder. Following it when
    // removing would delete files that are not the restore's.
    fs::create_directory_symlink(scratch_.file("elsewhere"), target_.file("backup-before-restore-link"));
    target_.write("backup-before-restore-note", "a file");

    const ToolRun list = ToolRun::of({"previous", "--data", target_.path()});
    ASSERT_EQ(list.status, 0) << list.err;
    // The first holds the fixture's records, two sheets and settings; the
    // second what the first restore brought.
    EXPECT_EQ(list.out.find(kept[0] + "  4 files, "), 0u) << list.out;
    // The line break before the name shows that the second folder begins a line of its own.
    EXPECT_NE(list.out.find("\n" + kept[1] + "  4 files, "), std::string::npos) << list.out;
    EXPECT_EQ(list.out.find("-link"), std::string::npos) << list.out;
    EXPECT_EQ(list.out.find("-note"), std::string::npos) << list.out;

    const auto before = folderState(target_.root());
    // Names that must all be turned down: the link, the plain file, a path leading out of the
    // folder, the folder's own dictionary, a folder that doesn't exist and the bare prefix.
    for (const char* name : {"backup-before-restore-link", "backup-before-restore-note", "../backup-source",
                             "zidian_v3.db3", "backup-before-restore-gone", "backup-before-restore-"}) {
        const ToolRun run = ToolRun::of({"remove-previous", name, "--data", target_.path()});
        EXPECT_EQ(run.status, DbTool::kNotFound) << name;
        EXPECT_NE(run.err.find("not a folder of data from before a restore"), std::string::npos) << run.err;
    }
    // None of the six refused names may have removed or altered anything.
    EXPECT_EQ(folderState(target_.root()), before);

    // Removing one folder by name must leave the other, which the next lines check.
    ASSERT_EQ(ToolRun::of({"remove-previous", kept[0], "--data", target_.path()}).status, 0);
    EXPECT_FALSE(fs::exists(target_.file(kept[0])));
    EXPECT_TRUE(fs::exists(target_.file(kept[1])));
    const ToolRun all = ToolRun::of({"remove-previous", "all", "--data", target_.path()});
    ASSERT_EQ(all.status, 0) << all.err;
    // The exact output shows that "all" took the one folder left and passed over the link and the
    // note.
    EXPECT_EQ(all.out, "removed " + target_.file(kept[1]) + "/\n");
    // The file behind the link is still there after "all", so the link was not followed.
    EXPECT_EQ(readFile(scratch_.file("elsewhere/precious.txt")), "not ours to remove");
    EXPECT_TRUE(fs::is_regular_file(target_.file("user_record.db3")));
    EXPECT_EQ(ToolRun::of({"previous", "--data", target_.path()}).out,
              "no data from before a restore in " + target_.path() + "\n");
}

TEST(BackupArguments, BackupNeedsAnOutputAndAnExistingDatabase) {
    TemporaryFolder dir;
    // A command with an argument left out ends with the usage status, which is distinct from the
    // failure status expected for the complete command below.
    EXPECT_EQ(ToolRun::of({"backup", "--data", dir.path()}).status, DbTool::kUsage);
    EXPECT_EQ(ToolRun::of({"restore"}).status, DbTool::kUsage);
    // The arguments are complete this time, but the folder is empty, so the backup fails for lack
    // of a database.
    const ToolRun run = ToolRun::of({"backup", "--data", dir.path(), "--out", dir.file("x.tar.gz")});
    EXPECT_EQ(run.status, DbTool::kFailed);
    EXPECT_NE(run.err.find("no user record database"), std::string::npos);
    // The failed backup must not leave an archive behind that could be mistaken for a real one.
    EXPECT_FALSE(fs::exists(dir.file("x.tar.gz")));
}

} // namespace
