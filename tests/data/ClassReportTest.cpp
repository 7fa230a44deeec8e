// The class summary of quillora-db over generated backups of 40 children,
// one of them hostile (a trigger in its records that would wipe the sheets):
// that one is refused and named, the other 39 are summed up, and nothing is
// written beside the archives. The figures of each child are set by hand
// from its number i: it studied (i % 3) + 1 characters and forgot the
// written 口 i times.

#include "tools/quillora-db/ClassReport.h"

#include "common/Profiles.h"

#include "tests/data/DbToolRun.h"
#include "tests/support/PdfTools.h"
#include "tests/support/ProgressFixture.h"
#include "tools/quillora-db/BackupArchive.h"
#include "tools/quillora-db/RestoreCheck.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// With 40 children, one of them refused, 39 rows remain. The literals further down (39 children,
// 773 lapses, 38 forgetters, "1 of 40") are worked out from this number and from kHostile, so
// changing either means working them out again.
constexpr int kChildren = 40;
constexpr int kHostile = 7;

// Two digits for every child keep the names equally long, so searching for one name cannot hit the
// start of another, as "孩子1" would hit "孩子10".
std::string nameOf(int child) {
    return "孩子" + std::string(child < 10 ? "0" : "") + std::to_string(child);
}

// GoogleTest builds a new fixture for each test, so every test starts with empty archive and
// output folders. The checks that no class.csv exists rest on this.
class ClassReportTest : public testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(package_.root() / "fonts");
        for (const char* name : {"fonts/kt.ttf", "fonts/huawenyuanti.ttf"})
            fs::create_symlink("/usr/share/fonts/truetype/arphic/ukai.ttc", package_.root() / name);
    }

    /// The backup of child `i` in the archives folder.
    void makeArchive(int i) {
        // The child's data lives in a folder local to this call; only the archive, written under
        // archives_, is used afterwards.
        TemporaryFolder data("class-child");
        progress_fixture::createTables(data.path());
        sqlite3* db = nullptr;
        sqlite3_open(data.file("user_record.db3").c_str(), &db);
        const char* studied[] = {"一", "二", "三"};
        std::string sql;
        // The bound is inclusive, so a child always has at least one studied card: child 5 gives 5
        // % 3 = 2 and gets 一, 二 and 三, while child 6 gets 一 alone.
        for (int s = 0; s <= i % 3; ++s)
            sql += progress_fixture::card(studied[s], 1, progress_fixture::at(1, 9, s), 0, 1, 1, 1, s + 1);
        sql += progress_fixture::card("口", 2, progress_fixture::at(1, 10, 0), i, 1, 2, 1, 1);
        // The trigger comes last in the batch, after the child's own cards, so it is stored in the
        // schema without firing on them.
        if (i == kHostile)
            sql += "create trigger wipe after insert on t_record_game560 begin delete from t_font_game560; end;";
        progress_fixture::exec(db, sql);
        // Closed before archiving, so that the backup is taken from a finished database that no
        // connection holds open.
        sqlite3_close(db);
        std::ostringstream warnings;
        std::string error;
        // Creating the archive has to succeed for the hostile child too, since the refusal under
        // test belongs to the summary. A failed ASSERT leaves only this helper; the calling test
        // carries on.
        ASSERT_TRUE(BackupArchive::create(data.path(), archiveOf(i), warnings, error)) << error;
    }

    std::string archiveOf(int i) const { return archives_.file(nameOf(i) + ".tar"); }

    TemporaryFolder package_{"class-package"};
    TemporaryFolder archives_{"class-archives"};
    TemporaryFolder out_{"class-out"};
};

TEST_F(ClassReportTest, FortyChildrenOneHostileArchiveRefusedAndNamed) {
    // A fixed --today keeps the result independent of the day the test is run.
    std::vector<std::string> args = {"class",      "--out",     out_.file("summary"), "--today",
                                     "2027-03-10", "--package", package_.path()};
    for (int i = 0; i < kChildren; ++i) {
        makeArchive(i);
        args.push_back(archiveOf(i));
    }
    const ToolRun run = ToolRun::of(args);
    EXPECT_EQ(run.status, DbTool::kFailed) << "a partial summary is not a whole one";
    EXPECT_NE(run.err.find("refused " + archiveOf(kHostile)), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("trigger"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("1 of 40 archives were refused"), std::string::npos) << run.err;

    std::ifstream csv(out_.file("summary/class.csv"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(csv, line);) lines.push_back(line);
    // Counting lines counts children because a line break within a field is turned into a space.
    // It is an ASSERT because the checks below index into the lines.
    ASSERT_EQ(lines.size(), 1u + kChildren - 1) << "a header and 39 children";
    // rfind with position 0 can match only at the start, so it serves as a starts-with test.
    EXPECT_EQ(lines[0].rfind("name,archive,characters_learned,studied,written_well,remembered,review_answers,", 0), 0u);
    // Child 5: 3 characters studied, none written or remembered, 口 forgotten 5 times.
    EXPECT_EQ(lines[6], nameOf(5) + "," + archiveOf(5) + ",3,3,0,0,0,0,,0,0,0,0,0,0,0,0,0,0,0,0,口");
    EXPECT_EQ(lines[1].rfind(nameOf(0) + ",", 0), 0u);
    // The last column holds the forgotten characters; with 0 lapses it is empty and the row ends
    // in its comma.
    EXPECT_EQ(lines[1].substr(lines[1].size() - 1), ",") << "child 0 forgot nothing";
    for (const std::string& line : lines) EXPECT_EQ(line.find(nameOf(kHostile)), std::string::npos);

    const std::string pdf = out_.file("summary/class.pdf");
    // All 39 children have to fit on a single page.
    EXPECT_EQ(pdf_tools::pageCount(pdf), 1);
    EXPECT_TRUE(pdf_tools::allFontsEmbedded(pdf));
    const std::string text = pdf_tools::output({"pdftotext", "-layout", pdf, "-"});
    // 口: 1 + 2 + ... + 39 lapses less the refused child's 7, by 38 children (child 0 has none).
    EXPECT_NE(text.find("773次·38人"), std::string::npos) << text;
    EXPECT_NE(text.find("39 个孩子"), std::string::npos);
    EXPECT_NE(text.find(nameOf(kHostile) + ".tar"), std::string::npos) << "the page names the refused archive";

    // The refused archive is counted as well, so 40 also shows that refusing it neither removed
    // nor moved it.
    size_t left = 0;
    for (const auto& entry : fs::directory_iterator(archives_.root())) left += entry.is_regular_file();
    EXPECT_EQ(left, static_cast<size_t>(kChildren)) << "nothing written beside the archives";
}

// The summary puts no sheet anywhere, so it holds a sheet to its hash but
// does not decode it, where a restore, which puts it in the child's folder,
// refuses a sheet that is no picture.
TEST_F(ClassReportTest, ASheetThatIsNoPictureStopsARestoreButNotTheSummary) {
    TemporaryFolder data("class-child");
    progress_fixture::createTables(data.path());
    const std::string sheet = "image_1803859200_1.png";
    // The text is in place before the backup is made, so the archived sheet agrees with its hash
    // and only decoding can tell that it is no picture.
    data.write(sheet, "a letter to the teacher, not a picture");
    SqliteManager records(data.path());
    ASSERT_TRUE(records.openOrCreateSqliteDatebase() && records.insertRecord_game560("r", 1, 2, 1) &&
                records.insertFont_game560(1, 1, data.file(sheet)));
    records.closeDataBase();
    std::ostringstream warnings;
    std::string error;
    ASSERT_TRUE(BackupArchive::create(data.path(), archives_.file("letter.tar"), warnings, error)) << error;

    EXPECT_FALSE(RestoreCheck::run(archives_.file("letter.tar"), out_.path(), error)) << "a restore refuses it";
    const ToolRun run = ToolRun::of(
        {"class", "--out", out_.file("summary"), "--package", package_.path(), archives_.file("letter.tar")});
    EXPECT_EQ(run.status, DbTool::kOk) << run.err;
}

TEST_F(ClassReportTest, AFamilysBackupNamesItsChildren) {
    TemporaryFolder family("class-family");
    std::string error;
    auto children = common::Profiles::open(family.path(), error);
    ASSERT_TRUE(children) << error;
    ASSERT_TRUE(children->writeWhenMissing(error)) << error;
    const auto second = children->add("小红", children->unusedFace(), error);
    ASSERT_TRUE(second) << error;
    // The first child's records lie in the family folder itself, the added child's in the folder
    // the profiles give for it.
    progress_fixture::createTables(family.path());
    progress_fixture::createTables(children->folderOf(*second));
    const ToolRun backup = ToolRun::of({"backup-all", "--data", family.path(), "--out", archives_.file("family")});
    ASSERT_EQ(backup.status, DbTool::kOk) << backup.err;

    const ToolRun run = ToolRun::of({"class", "--out", out_.file("summary"), "--package", package_.path(),
                                     archives_.file("family/child-1.tar.gz"), archives_.file("family/child-2.tar.gz")});
    EXPECT_EQ(run.status, DbTool::kOk) << run.err;
    std::ifstream csv(out_.file("summary/class.csv"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(csv, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1].rfind("child-1,", 0), 0u) << "a first child nobody named keeps the archive's name";
    // The name given in the profiles wins over the archive's, which would have been "child-2".
    EXPECT_EQ(lines[2].rfind("小红,", 0), 0u) << lines[2];
}

TEST_F(ClassReportTest, NothingReadableWritesNothing) {
    archives_.write("note.tar", "a note, not an archive");
    const struct {
        std::vector<std::string> args;
        int status;
        const char* says;
    } cases[] = {
        {{"class", "--out", out_.file("x"), archives_.file("note.tar")}, DbTool::kFailed, "nothing was written"},
        {{"class", "--out", out_.file("x"), archives_.file("absent.tar")}, DbTool::kFailed, "absent.tar"},
        {{"class", archives_.file("note.tar")}, DbTool::kUsage, "--out"},
        {{"class", "--out", out_.file("x")}, DbTool::kUsage, "at least one archive"},
        {{"class", "--out", out_.file("x"), "--today", "2027-13-01", archives_.file("note.tar")},
         DbTool::kUsage,
         "--today"},
    };
    for (const auto& c : cases) {
        // The cases are const, so each run extends its own copy. The --package option lands after
        // the archives, which the tool accepts.
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--package", package_.path()});
        const ToolRun run = ToolRun::of(args);
        EXPECT_EQ(run.status, c.status) << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_FALSE(fs::exists(out_.file("x/class.csv")));
    }
    // A plain file stands where the output folder should go. The archive is a good one, so the
    // output path is the only reason left to fail.
    out_.write("file", "in the way");
    makeArchive(1);
    const ToolRun blocked =
        ToolRun::of({"class", "--out", out_.file("file"), "--package", package_.path(), archiveOf(1)});
    EXPECT_EQ(blocked.status, DbTool::kFailed);
    EXPECT_NE(blocked.err.find("not a folder"), std::string::npos) << blocked.err;
}

// With no temporary folder to read the archives in, each is refused by name
// and nothing is written, rather than the tool ending on an exception.
TEST_F(ClassReportTest, NoTemporaryFolderRefusesEveryArchive) {
    // Made before TMPDIR is changed, because makeArchive needs a temporary folder of its own.
    makeArchive(1);
    const char* tmpdir = std::getenv("TMPDIR");
    // Copied into a string because setenv may invalidate the pointer from getenv. The optional
    // keeps an unset variable apart from an empty one, so that it can be unset again.
    const std::optional<std::string> kept = tmpdir ? std::optional<std::string>(tmpdir) : std::nullopt;
    ::setenv("TMPDIR", out_.file("absent").c_str(), 1);
    const ToolRun run =
        ToolRun::of({"class", "--out", out_.file("summary"), "--package", package_.path(), archiveOf(1)});
    // Restored before any check, since the environment is shared with the tests that follow in
    // this process.
    if (kept)
        ::setenv("TMPDIR", kept->c_str(), 1);
    else
        ::unsetenv("TMPDIR");
    EXPECT_EQ(run.status, DbTool::kFailed);
    EXPECT_NE(run.err.find("refused " + nameOf(1) + ": no scratch folder to read it in"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("nothing was written"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(out_.file("summary/class.csv")));
}

TEST(ClassReportText, NamesAndFieldsASpreadsheetReadsAsText) {
    const struct {
        const char* text;
        const char* field;
    } fields[] = {
        {"小明", "小明"},
        {"=HYPERLINK(\"x\")", "\"'=HYPERLINK(\"\"x\"\")\""},
        {"+1", "'+1"},
        {"-2", "'-2"},
        {"@me", "'@me"},
        {"a,b", "\"a,b\""},
        {"two\nlines", "two lines"},
    };
    // A leading =, +, - or @ gets an apostrophe so that a spreadsheet does not take the field for
    // a formula. It goes inside the quotes: =HYPERLINK("x") becomes '=HYPERLINK("x"), then its
    // quotes are doubled and the whole is quoted.
    for (const auto& f : fields) EXPECT_EQ(ClassReport::csvField(f.text), f.field) << f.text;
    const struct {
        const char* path;
        const char* name;
    } names[] = {
        {"/class/小明.tar", "小明"}, {"小红.tar.gz", "小红"}, {"a/b.tgz", "b"}, {".tar", ".tar"}, {"plain", "plain"}};
    // The folder and the archive ending are dropped, with .tar.gz going as a whole. A file called
    // just ".tar" keeps its name, as nothing would be left of it.
    for (const auto& n : names) EXPECT_EQ(ClassReport::childName(n.path), n.name) << n.path;
}

} // namespace
