// What a restore checks in the archive's content before anything moves, and
// the sheet paths of restored and backed-up folders: whatever form --data
// takes and wherever the rows' paths point, every sheet is kept.
#include "tests/data/BackupFixture.h"
#include "tools/quillora-db/DbTool.h"
#include "tools/quillora-db/PngCheck.h"

#include <gtest/gtest.h>

#include <functional>
#include <unistd.h>

namespace {

using namespace backup_fixture;

// More values than a manifest of the most files a restore takes has.
constexpr size_t kManifestValues = 16 * RestoreCheck::kEntries + 1;

// Adds two helpers to the backup fixture: one changes the records inside an archive with SQL, the
// other reads back the paths a restored folder holds.
class RestoreCheckTest : public BackupFixture {
protected:
    // The archive's database with `sql` run on it; "@T@" in `sql` is the
    // restoring folder (ending in '/').
    std::string databaseWith(std::string sql) const {
        // Replaces one marker at a time until none is left; 3 is the length of "@T@". The folder's
        // path ends in a slash, so a file name can follow the marker directly.
        for (size_t at; (at = sql.find("@T@")) != std::string::npos;) sql.replace(at, 3, target_.path());
        return alteredDatabase(scratch_, entryBytes("user_record.db3"), sql);
    }
    std::vector<std::string> sheetPathsIn(const std::string& folder) const {
        // Takes the first row of each list that names sheets, in the order practice, search,
        // grade. The tests rely on this order, and on the practice row and the grade naming the
        // same picture.
        const Json records = Json::parse(ToolRun::of({"records", "--data", folder}).out);
        return {records["practice_sheets"][0]["file_path"], records["search_sheets"][0]["file_path"],
                records["sheet_grades"][0]["image_path"]};
    }
};

// The current directory changed for one test, and put back.
class InFolder {
public:
    // The initialiser saves the current directory before the body changes it.
    explicit InFolder(const fs::path& folder) : previous_(fs::current_path()) { fs::current_path(folder); }
    // Runs even when a failed ASSERT leaves the test early. The current directory belongs to the
    // whole process, so later tests would otherwise start in the wrong place.
    ~InFolder() { fs::current_path(previous_); }
    // A copy would put the directory back a second time, at a moment nobody expects.
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;

private:
    fs::path previous_;
};

TEST_F(RestoreCheckTest, HostileContentsAreRefusedByNameAndChangeNothing) {
    fillDataFolder(target_, "b");
    // Gives the case of an earlier undo a real file to point at, which has to be unchanged
    // afterwards.
    target_.write("backup-before-restore-20270101-000000/image_3_3.png", sheetPng("an earlier undo"));
    const std::string sheet = "sheets/" + sheetOf(1, "a");
    const std::string png = entryBytes(sheet);
    // `make` builds the archive only when its case runs, and `message` is a part of the expected
    // refusal, so each case proves that it failed for its own reason and not for another.
    struct Case {
        const char* what;
        std::function<std::vector<RawEntry>()> make;
        const char* message;
    };
    // Makes a case whose only change is SQL run on the archive's records. The inner function
    // copies `sql`, because it is called after this one has returned.
    const auto rows = [&](const std::string& sql) {
        return [this, sql] { return withEntry("user_record.db3", databaseWith(sql)); };
    };
    const std::vector<Case> cases = {
        // Rows naming what is no sheet of the archive: deleting such a record
        // in the app would delete that file.
        {"the records", rows("update t_font_game560 set file_path='@T@user_record.db3'"),
         "row 1 of t_font_game560 names \""},
        {"the settings", rows("update t_writefont_game626 set file_path='@T@settings.json'"),
         "row 1 of t_writefont_game626 names"},
        {"the dictionary", rows("update t_sheet_grade set image_path='@T@zidian_v3.db3'"),
         "row 1 of t_sheet_grade names"},
        {"an earlier undo",
         rows("update t_font_game560 set file_path='@T@backup-before-restore-20270101-000000/image_3_3.png'"),
         "which is no sheet this archive brings"},
        {"dot-dot to a brought name", rows("update t_font_game560 set file_path='@T@../" + sheetOf(1, "a") + "'"),
         "which is no sheet this archive brings"},
        {"absolute outside", rows("update t_writefont_game626 set file_path='/etc/passwd'"), "names \"/etc/passwd\""},
        {"no path", rows("update t_font_game560 set file_path=null"), "file_path holds null, not a sheet's path"},
        {"an older archive's row naming no sheet",
         [&] {
             // Without the missing_sheets list the archive passes for an older one, whose rows may
             // name sheets it lacks. That leniency covers only names a sheet can have, and
             // settings.json is none.
             return withEntries(
                 {{"user_record.db3", databaseWith("update t_font_game560 set file_path='@T@settings.json'")}},
                 [](Json& manifest) { manifest.erase("missing_sheets"); });
         },
         "which is no sheet this archive brings"},
        {"a sheet the backup did not say it lacked", rows("update t_font_game560 set file_path='/old/image_5_5.png'"),
         "names \"/old/image_5_5.png\", which is no sheet this archive brings"},
        {"listed missing but no sheet's name",
         [&] {
             // Here the manifest itself lists the path as missing, which must not be enough
             // either: the name still has to be a sheet's.
             return withEntries(
                 {{"user_record.db3", databaseWith("update t_font_game560 set file_path='@T@settings.json'")}},
                 [&](Json& manifest) { manifest["missing_sheets"] = {target_.path() + "settings.json"}; });
         },
         "which is no sheet this archive brings"},
        // Values outside their column's type.
        {"text for an integer", rows("update t_font_game560 set font_index='one'"),
         "row 1 of t_font_game560: font_index holds text where our records keep an integer"},
        {"a real for an integer", rows("update t_likefont_game560 set book_no=1.5"), "book_no holds real"},
        {"a blob for a text", rows("update t_record_game560 set record_name=x'00ff'"), "record_name holds blob"},
        {"a blob for a path", rows("update t_sheet_grade set image_path=cast(image_path as blob)"),
         "image_path holds blob"},
        {"another schema", rows("create table t_extra(x)"), "holds the table t_extra, which our records never have"},
        // Members that are not what their names say.
        {"not a picture", [&] { return withEntry(sheet, "<html>not a sheet</html>"); }, sheet.c_str()},
        {"a cut picture", [&] { return withEntry(sheet, png.substr(0, png.size() - 30)); }, "does not decode"},
        {"a picture too large to be a sheet", [&] { return withEntry(sheet, withDeclaredSize(png, 100000, 100000)); },
         "pixels, larger than 8192 pixels a side"},
        {"settings that do not parse", [&] { return withEntry("settings.json", "{\"volume\": "); },
         "not a settings file"},
        {"a kept row that does not parse",
         [&] { return withEntry("sheets/" + sheetOf(1, "a") + ".row.json", "[\"rm -rf\"]"); },
         "not a row the app kept"},
        // Sizes, refused from the manifest before a byte of the entry is read.
        {"a sheet larger than a sheet can be",
         [&] {
             // Only the size in the manifest is changed, by one byte over the limit, to 8388609;
             // the picture itself stays small. The refusal therefore has to come from the listed
             // size.
             return withEntries({}, [&](Json& manifest) {
                 for (Json& file : manifest["files"])
                     if (file["path"] == sheet) file["size"] = RestoreCheck::kSheetBytes + 1;
             });
         },
         "over the limit of 8388608"},
        {"more in all than a family's records",
         [&] {
             // Each added file is exactly at the limit for one sheet and passes alone. Together
             // they are 1030 times 8 MiB, or 8240 MiB, which is over the 8192 MiB allowed in all,
             // while the number of files stays far below its own limit.
             return withEntries({}, [&](Json& manifest) {
                 for (int n = 0; n < 1030; ++n)
                     manifest["files"].push_back({{"path", "sheets/image_9_" + std::to_string(n) + ".png"},
                                                  {"size", RestoreCheck::kSheetBytes},
                                                  {"sha256", std::string(64, '0')}});
             });
         },
         "over the limit of 300000 files and 8192 MiB"},
        {"a manifest of more values than ours can hold",
         [&] {
             std::vector<RawEntry> entries = withEntries({});
             // The manifest is the first entry and is changed as text: the array goes in just
             // before its closing brace. With the leading 0 it holds one number more than
             // kManifestValues.
             std::string noise = ",\"noise\":[0";
             for (size_t n = 0; n < kManifestValues; ++n) noise += ",0";
             entries[0].bytes.insert(entries[0].bytes.size() - 1, noise + "]");
             return entries;
         },
         "manifest.json: more values or deeper than a backup manifest can be"},
        {"a manifest nested deeper than ours",
         [&] {
             // The manifest and its counts are two levels, and the six arrays bring the innermost
             // one to the eighth.
             return withEntries({}, [](Json& manifest) { manifest["counts"]["deep"] = Json::parse("[[[[[[1]]]]]]"); });
         },
         "manifest.json: more values or deeper than a backup manifest can be"},
        {"an entry larger than listed",
         [&] {
             // withEntry also fits the manifest to the changed bytes, so the original manifest is
             // put back afterwards to make the two sizes disagree.
             std::vector<RawEntry> entries = withEntry(sheet, png + std::string(4096, '\0'));
             entries[0].bytes = entryBytes("manifest.json"); // the honest manifest
             return entries;
         },
         "its size differs from the manifest"},
    };
    // Taken once for all the cases: whatever a refused restore leaves behind, an undo folder
    // included, makes its own case fail.
    const auto before = folderState(target_.root());
    for (const Case& c : cases) {
        const std::string path = scratch_.file("hostile.tar.gz");
        writeRawArchive(path, c.make());
        const ToolRun run = ToolRun::of({"restore", path, "--data", target_.path()});
        EXPECT_EQ(run.status, DbTool::kFailed) << c.what;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.what << ": " << run.err;
        EXPECT_EQ(folderState(target_.root()), before) << c.what;
    }
}

TEST_F(RestoreCheckTest, ARelativeDataFolderGetsAbsolutePathsAndItsNextBackupKeepsEverySheet) {
    // The path the rows must hold although the tool is only told "relv"; the folder does not exist
    // yet.
    const std::string absolute = scratch_.path() + "relv/";
    {
        // Every run with the relative name stays inside this scope, sheetPathsIn too, because
        // "relv" would mean another folder once the directory is put back.
        const InFolder inScratch(scratch_.root());
        const ToolRun restore = ToolRun::of({"restore", archive_, "--data", "relv"});
        ASSERT_EQ(restore.status, 0) << restore.err;
        EXPECT_EQ(sheetPathsIn("relv"),
                  (std::vector<std::string>{absolute + sheetOf(1, "a"), absolute + sheetOf(2, "a"),
                                            absolute + sheetOf(1, "a")}));
        const ToolRun backup = ToolRun::of({"backup", "--data", "relv", "--out", "again.tar.gz"});
        ASSERT_EQ(backup.status, 0) << backup.err;
    }
    // The backup was given a bare file name, so it lies in the scratch folder. It is read under
    // the limits RestoreCheck sets for archives.
    const auto entries = TarArchive::read(scratch_.file("again.tar.gz"), RestoreCheck::archiveLimits(), error_);
    ASSERT_TRUE(entries) << error_;
    std::map<std::string, std::string> sheets;
    for (const ArchiveEntry& entry : *entries)
        if (entry.path.rfind("sheets/", 0) == 0) sheets[entry.path] = entry.bytes;
    // Three rows name two pictures, since the grade shares the practice row's, so two sheets are
    // expected, with their exact bytes.
    EXPECT_EQ(sheets, (std::map<std::string, std::string>{{"sheets/" + sheetOf(1, "a"), sheetPng("sheet one a")},
                                                          {"sheets/" + sheetOf(2, "a"), sheetPng("sheet two a")}}));
}

TEST_F(RestoreCheckTest, ACopiedFolderIsBackedUpWithEverySheetAndRestoresIntoItsNewPlace) {
    const fs::path copy = target_.root() / "copied";
    // Copies the files but not the paths inside the database, so the rows go on naming the source
    // folder, where the next step removes both sheets.
    fs::copy(source_.root(), copy, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    // The original goes: the copy's rows still name it.
    for (const std::string& name : {sheetOf(1, "a"), sheetOf(2, "a")}) fs::remove(source_.file(name));
    const std::string out = scratch_.file("copied.tar.gz");
    const ToolRun backup = ToolRun::of({"backup", "--data", copy.string(), "--out", out});
    ASSERT_EQ(backup.status, 0) << backup.err;
    // No warning may appear: each sheet has to be found in the copied folder by its file name, as
    // the path in its row leads nowhere.
    EXPECT_EQ(backup.err, "");
    const fs::path fresh = target_.root() / "fresh";
    const ToolRun restore = ToolRun::of({"restore", out, "--data", fresh.string()});
    ASSERT_EQ(restore.status, 0) << restore.err;
    const std::string folder = fresh.string() + "/";
    // The paths must name the new folder, neither the copy the backup was made from nor the
    // source.
    EXPECT_EQ(sheetPathsIn(folder),
              (std::vector<std::string>{folder + sheetOf(1, "a"), folder + sheetOf(2, "a"), folder + sheetOf(1, "a")}));
    EXPECT_EQ(readFile(folder + sheetOf(2, "a")), sheetPng("sheet two a"));
}

TEST_F(RestoreCheckTest, ABackupWithoutASheetSaysSoAndItsRowsComeBackWithoutTakingAFile) {
    fs::remove(source_.file(sheetOf(1, "a")));
    const std::string out = scratch_.file("incomplete.tar.gz");
    const ToolRun backup = ToolRun::of({"backup", "--data", source_.path(), "--out", out});
    // An incomplete backup has a status of its own, but the archive is still written, and the
    // restore below uses it.
    EXPECT_EQ(backup.status, DbTool::kIncomplete);
    EXPECT_NE(backup.err.find("sheet left out: a row names " + source_.file(sheetOf(1, "a"))), std::string::npos)
        << backup.err;
    // Two rows name the lost picture, the practice row and the grade, yet it counts as 1 sheet.
    EXPECT_NE(backup.err.find("the backup is incomplete: 1 sheet"), std::string::npos) << backup.err;

    // A file of the missing sheet's name in the restoring folder is not the row's.
    fillDataFolder(target_, "b");
    target_.write(sheetOf(1, "a"), sheetPng("someone else's"));
    const ToolRun restore = ToolRun::of({"restore", out, "--data", target_.path()});
    ASSERT_EQ(restore.status, 0) << restore.err;
    // The rows come back with the path their sheet would have in this folder, although no such
    // file arrived.
    EXPECT_EQ(sheetPathsIn(target_.path()),
              (std::vector<std::string>{target_.file(sheetOf(1, "a")), target_.file(sheetOf(2, "a")),
                                        target_.file(sheetOf(1, "a"))}));
    // The file that was here under that name has gone from the folder; left in place, it would
    // pass for the sheet of the restored row.
    EXPECT_FALSE(fs::exists(target_.file(sheetOf(1, "a"))));
    EXPECT_EQ(readFile(target_.file(sheetOf(2, "a"))), sheetPng("sheet two a"));
}

// Backups made before they listed the sheets they lacked left such sheets
// out without a word: their rows come back, pointing into the folder, and a
// file of that name there does not become theirs.
TEST_F(RestoreCheckTest, AnOlderArchiveWithoutASheetStillRestores) {
    const std::string lost = sheetOf(1, "a");
    // Makes the archive look older: the list of missing sheets goes, and so does the lost sheet's
    // entry in the file list.
    const std::vector<RawEntry> entries = withEntries({}, [&](Json& manifest) {
        manifest.erase("missing_sheets");
        for (auto file = manifest["files"].begin(); file != manifest["files"].end(); ++file)
            if ((*file)["path"] == "sheets/" + lost) {
                // Erasing makes the loop's iterator invalid, so the loop has to stop here.
                manifest["files"].erase(file);
                break;
            }
    });
    // The picture has to leave the archive too, so that its entries agree with the shortened file
    // list.
    std::vector<RawEntry> older;
    for (const RawEntry& entry : entries)
        if (entry.name != "sheets/" + lost) older.push_back(entry);
    writeRawArchive(scratch_.file("older.tar.gz"), older);
    fillDataFolder(target_, "b");
    target_.write(lost, sheetPng("someone else's"));
    const ToolRun restore = ToolRun::of({"restore", scratch_.file("older.tar.gz"), "--data", target_.path()});
    ASSERT_EQ(restore.status, 0) << restore.err;
    // With no list to read, the restore works out for itself which sheets are absent, and it
    // reports them without failing.
    EXPECT_NE(restore.out.find("1 sheets the records name were not in the backup"), std::string::npos) << restore.out;
    EXPECT_EQ(sheetPathsIn(target_.path()),
              (std::vector<std::string>{target_.file(lost), target_.file(sheetOf(2, "a")), target_.file(lost)}));
    EXPECT_FALSE(fs::exists(target_.file(lost)));
}

TEST(PngCheck, OnlyWholePicturesWithinTheBoundPass) {
    const std::string png = sheetPng("x", 16, 9);
    std::string flipped = png;
    // Turns over one bit in the middle of the file. Its length and header stay right, so only
    // reading the data and its checksums can show the damage.
    flipped[png.size() / 2] = static_cast<char>(flipped[png.size() / 2] ^ 0x40); // inside the pixels
    // The first 8 bytes are the whole PNG signature, so that case passes as a PNG and then fails
    // to decode. The last 12 are the end chunk: length, type and checksum of 4 bytes each, with no
    // data. A declared height of 20000 is reported as too large, not as undecodable, so the size
    // is judged before the pixels.
    const std::pair<std::string, const char*> cases[] = {
        {png, ""},
        {"", "not a PNG"},
        {png.substr(0, 8), "does not decode"},
        {png.substr(0, png.size() - 12), "does not decode"}, // no end chunk
        {flipped, "does not decode"},
        {withDeclaredSize(png, 16, 20000), "larger than"},
        {withDeclaredSize(png, 0, 9), "does not decode"},
    };
    for (const auto& [bytes, message] : cases) {
        const std::string problem = PngCheck::problem(bytes, 8192);
        // An empty message stands for a picture that passes. The next check cannot fail for it,
        // since an empty string is found in any text, so this comparison is what proves the good
        // case.
        EXPECT_EQ(problem.empty(), std::string(message).empty()) << problem;
        EXPECT_NE(problem.find(message), std::string::npos) << problem;
    }
}

} // namespace
