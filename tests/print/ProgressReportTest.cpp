// The weekly report and the practice sheet of chosen characters, through
// quillora-print's command line, over the hand-made records of
// tests/support/ProgressFixture.h; the PDFs are read back with poppler's tools.

#include "common/Profiles.h"
#include "tests/support/PdfTools.h"
#include "tests/support/ProgressFixture.h"
#include "tests/support/TemporaryFolder.h"
#include "tools/quillora-print/PracticePrint.h"
#include "tools/quillora-print/PrintTool.h"

#include "strokes/MedianFile.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using pdf_tools::allFontsEmbedded;
using pdf_tools::output;
using pdf_tools::pageCount;

// Each test works in three temporary folders of its own: package_ holds what the tool reads as its
// package, data_ the learner's records, out_ the results. print() runs the tool inside the test
// process, so a test checks its exit status, its two captured streams and the files it leaves.
class ReportFixture : public testing::Test {
protected:
    // Setting TZ alone is not enough: tzset makes the C library take it up, so that local dates
    // come out in UTC whatever zone the machine is in.
    void SetUp() override {
        ::setenv("TZ", "UTC", 1);
        ::tzset();
        fs::create_directories(package_.root() / "fonts");
        // Both font names lead to one system font, which must be installed. A symlink can be made
        // to a target that does not exist, so a missing font shows up only when a test prints.
        for (const char* name : {"fonts/kt.ttf", "fonts/huawenyuanti.ttf"})
            fs::create_symlink("/usr/share/fonts/truetype/arphic/ukai.ttc", package_.root() / name);
        // The medians and the dictionary below overlap on purpose only in part: 口 is in both, 人
        // has strokes but no reading, 长 has readings but no strokes. The character sheet test asks
        // for all three and still expects success.
        std::map<char32_t, strokes::CharacterMedians> medians;
        medians[U'口'] = {{{200, 700}, {200, 200}}, {{200, 700}, {800, 700}, {800, 200}}, {{200, 200}, {800, 200}}};
        medians[U'人'] = {{{500, 800}, {200, 100}}, {{500, 600}, {850, 100}}};
        fs::create_directories(package_.root() / "strokes");
        std::string error;
        // A fatal failure in SetUp keeps the test body from running, so no test prints from a
        // half-made package.
        ASSERT_TRUE(strokes::MedianFile::write(package_.file("strokes/medians.bin"), medians, error)) << error;
        sqlite3* dictionary = nullptr;
        sqlite3_open(package_.file("zidian_v3.db3").c_str(), &dictionary);
        progress_fixture::exec(dictionary, "create table WordDictionary(Word text, PinYin_2 text);"
                                           "insert into WordDictionary values ('口','kǒu'),('长','cháng, zhǎng');");
        sqlite3_close(dictionary);
    }

    // Runs the tool with the given arguments plus the fixture's folders and returns its exit
    // status. printed_ and errors_ are replaced on each call, so they speak only of the latest
    // run.
    int print(const std::vector<std::string>& args) {
        std::vector<std::string> all = args;
        all.insert(all.end(), {"--package", package_.path()});
        // A test that names its own --data keeps it; the default is added only when there is none,
        // so the tool never gets the option twice from here.
        if (std::find(args.begin(), args.end(), "--data") == args.end())
            all.insert(all.end(), {"--data", data_.path()});
        std::ostringstream out, err;
        const int status = PrintTool::run(all, out, err);
        printed_ = out.str();
        errors_ = err.str();
        // Drops the final newline so that printed_ can be compared with a path as it stands. A run
        // that failed may print nothing, and pop_back on an empty string is undefined.
        if (!printed_.empty()) printed_.pop_back();
        return status;
    }

    /// The text of page 1, laid out as on the page.
    std::string textOf(const std::string& pdf) { return output({"pdftotext", "-layout", pdf, "-"}); }

    TemporaryFolder package_{"report-package"};
    TemporaryFolder data_{"report-data"};
    TemporaryFolder out_{"report-out"};
    std::string printed_, errors_;
};

TEST_F(ReportFixture, OneA4PageWithTheDatesTheFiguresAndTheCharts) {
    progress_fixture::write(data_.path());
    const std::string pdf = out_.file("report.pdf");
    // A fixed --today keeps the figures the same on any day. It is a Wednesday, and two weeks are
    // expected to start on Monday 2027-03-01: ten days, with the unfinished week counted as one of
    // the two.
    ASSERT_EQ(print({"report", "--weeks", "2", "--today", "2027-03-10", "--out", pdf}), 0) << errors_;
    EXPECT_EQ(printed_, pdf);
    EXPECT_EQ(pageCount(pdf), 1);
    const std::string info = output({"pdfinfo", pdf});
    EXPECT_NE(info.find("595.276 x 841.89 pts (A4)"), std::string::npos) << info;
    // The space before the title and the newline after it matter: they show that no child's name
    // stands in front, where a named report has 小明的 directly before 学习报告.
    EXPECT_NE(info.find(" 学习报告\n"), std::string::npos) << info;
    EXPECT_TRUE(allFontsEmbedded(pdf)) << output({"pdffonts", pdf});
    const std::string text = textOf(pdf);
    for (const char* expected :
         {"2027-03-01 至 2027-03-10，共 2 周", "学会 6 个字", "复习记住 67%", "目标 90%", "每周学会的字", "共 19 分钟",
          "第1册", "第3册", "忘了4次", "忘了3次", "打印于 2027-03-10"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;

    // The charts' colours where the layout puts them (72 dpi: a pixel a point).
    output({"pdftoppm", "-r", "72", "-png", "-singlefile", pdf, out_.file("page")});
    cairo_surface_t* page = cairo_image_surface_create_from_png(out_.file("page.png").c_str());
    // Cairo returns a surface in an error state, not null, when the PNG can't be read, so the
    // status has to be checked before the pixels are touched.
    ASSERT_EQ(cairo_surface_status(page), CAIRO_STATUS_SUCCESS);
    // Counts the pixels of one colour in a box whose right and bottom edges are left out. The
    // coordinates are the page's points, measured from the top left.
    const auto count = [&](int x0, int y0, int x1, int y1, int r, int g, int b) {
        int n = 0;
        // Rows are stepped by cairo's stride in bytes, which may be more than four times the
        // width.
        const int stride = cairo_image_surface_get_stride(page);
        const unsigned char* data = cairo_image_surface_get_data(page);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                // Cairo keeps a pixel as one 32-bit word in the machine's byte order, with red in
                // bits 16 to 23, green in 8 to 15 and blue in 0 to 7.
                const uint32_t p = *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4);
                // Each channel may be off by up to 5, so a wanted red of 74 takes 69 to 79. That
                // allows for rounding, while blended edge pixels mostly fall outside.
                n += std::abs(static_cast<int>((p >> 16) & 255) - r) < 6 &&
                     std::abs(static_cast<int>((p >> 8) & 255) - g) < 6 && std::abs(static_cast<int>(p & 255) - b) < 6;
            }
        return n;
    };
    EXPECT_GT(count(36, 130, 559, 300, 74, 144, 226), 500) << "studied bars in the top chart";
    EXPECT_GT(count(36, 130, 559, 300, 98, 184, 76), 500) << "written bars";
    EXPECT_GT(count(36, 330, 297, 486, 225, 80, 70), 40) << "the target line of the retention chart";
    EXPECT_GT(count(302, 330, 559, 486, 236, 160, 20), 100) << "3-star sheets of book 1";
    EXPECT_GT(count(36, 520, 559, 638, 98, 184, 76), 100) << "minutes in the time strip";
    cairo_surface_destroy(page);
}

TEST_F(ReportFixture, AChildsReportIsTheirsAndNamesThem) {
    std::string error;
    auto profiles = common::Profiles::open(data_.path(), error);
    ASSERT_TRUE(profiles) << error;
    const auto child = profiles->add("小明", profiles->unusedFace(), error);
    ASSERT_TRUE(child) << error;
    // The records go only into the child's own folder, while data_ itself gets none. A report that
    // read the wrong folder would therefore show 0 characters instead of 6.
    progress_fixture::write(profiles->folderOf(*child));

    const std::string theirs = out_.file("theirs.pdf"), first = out_.file("first.pdf");
    ASSERT_EQ(print({"report", "--profile", "小明", "--today", "2027-03-10", "--out", theirs}), 0) << errors_;
    EXPECT_NE(output({"pdfinfo", theirs}).find("小明的学习报告"), std::string::npos);
    EXPECT_NE(textOf(theirs).find("学会 6 个字"), std::string::npos);
    ASSERT_EQ(print({"report", "--today", "2027-03-10", "--out", first}), 0) << errors_;
    EXPECT_NE(textOf(first).find("学会 0 个字"), std::string::npos) << "the first child did nothing yet";
    EXPECT_NE(textOf(first).find("还没有记录"), std::string::npos);
    // The app hands over its child's own folder and the name it shows.
    const std::string handed = out_.file("handed.pdf");
    // Here --data is the child's folder itself, so print() adds no other, and the name in the
    // title comes from --name rather than from a profile lookup.
    ASSERT_EQ(print({"report", "--data", profiles->folderOf(*child), "--name", "小明", "--today", "2027-03-10", "--out",
                     handed}),
              0)
        << errors_;
    EXPECT_NE(output({"pdfinfo", handed}).find("小明的学习报告"), std::string::npos);
    EXPECT_NE(textOf(handed).find("学会 6 个字"), std::string::npos);

    EXPECT_EQ(print({"report", "--profile", "小红", "--out", out_.file("none.pdf")}), PrintTool::kUsage);
    EXPECT_NE(errors_.find("小明"), std::string::npos) << "names the children there are: " << errors_;
    EXPECT_FALSE(fs::exists(out_.file("none.pdf")));
}

// Without --out a printout of one child's records says whose it is in its
// name, kept safe to be a file name; an unnamed child's keeps the plain name.
TEST_F(ReportFixture, ADefaultNameSaysWhichChild) {
    const char* oldHome = std::getenv("HOME");
    // Copied at once because the setenv below may invalidate the pointer from getenv; a null
    // pointer must not reach the string's constructor.
    const std::string savedHome = oldHome != nullptr ? oldHome : "";
    // With HOME moved, printouts without --out land in out_, where the expected paths below look
    // for them.
    setenv("HOME", out_.path().c_str(), 1);
    setenv("XDG_CONFIG_HOME", out_.file("no-config").c_str(), 1);
    // The order counts: the second case repeats the first one's name and date, finds that file
    // already there and gets -2. The last two cases show slashes, outer dots and spaces, and
    // control characters being kept out of the name.
    const struct {
        std::string name;
        const char* file;
    } cases[] = {
        {"小红", "report-小红-2027-03-10.pdf"},
        {"小红", "report-小红-2027-03-10-2.pdf"},
        {"", "report-2027-03-10.pdf"},
        {"../a/b", "report-a-b-2027-03-10.pdf"},
        {" .小\x01明\t\x7f ", "report-小明-2027-03-10.pdf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        ASSERT_EQ(print({"report", "--name", c.name, "--today", "2027-03-10"}), 0) << errors_;
        EXPECT_EQ(fs::path(printed_), out_.root() / c.file);
    }
    setenv("HOME", savedHome.c_str(), 1);
    // The name's part alone, and the start a record printout's name takes.
    const struct {
        // A name with nothing usable, such as three dots, gives an empty part. The stray byte FF
        // and the control character U+0085, written as C2 85, both vanish from between the good
        // characters, and 50 letters are cut to 40.
        std::string name, part;
    } parts[] = {
        {"小红", "小红"},
        {"", ""},
        {"...", ""},
        {"a/b", "a-b"},
        {"\xff小\xc2\x85明", "小明"},
        {std::string(50, 'W'), std::string(40, 'W')},
    };
    for (const auto& p : parts) {
        SCOPED_TRACE(p.name);
        EXPECT_EQ(PracticePrint::fileNamePart(p.name), p.part);
    }
    EXPECT_EQ(PracticePrint::childBase("record", "小红"), "record-小红");
    // A name that cleans down to nothing leaves no trailing dash on the base.
    EXPECT_EQ(PracticePrint::childBase("record", "\n"), "record");
}

TEST_F(ReportFixture, BadRequestsAndBadRecordsWriteNothing) {
    // Malformed options are expected to give kUsage, unusable character lists kFailed. 2027-02-30
    // has the right form but is no real day.
    const struct {
        std::vector<std::string> args;
        int status;
        const char* says;
    } cases[] = {
        {{"report", "--weeks", "0"}, PrintTool::kUsage, "--weeks"},
        {{"report", "--weeks", "54"}, PrintTool::kUsage, "--weeks"},
        {{"report", "--weeks", "two"}, PrintTool::kUsage, "--weeks"},
        {{"report", "--today", "2027-02-30"}, PrintTool::kUsage, "--today"},
        {{"characters", "ab"}, PrintTool::kFailed, "not a Chinese character"},
        {{"characters", ""}, PrintTool::kFailed, "1 to 40"},
        {{"characters", "口口口口口口口口口口口口口口口口口口口口口口口口口口口口口口口口口口口口口口口口口"},
         PrintTool::kFailed,
         "1 to 40"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--out", out_.file("bad.pdf")});
        EXPECT_EQ(print(args), c.status) << c.args[1];
        EXPECT_NE(errors_.find(c.says), std::string::npos) << errors_;
    }
    // Written only after the table has run, so that none of those failures can come from it.
    // SQLite opens such a file without complaint and reports it at the first read; the command
    // line is good, so the status is kFailed.
    data_.write("user_record.db3", "a drawing, not a database");
    EXPECT_EQ(print({"report", "--out", out_.file("bad.pdf")}), PrintTool::kFailed);
    EXPECT_NE(errors_.find("user_record.db3"), std::string::npos) << errors_;
    // Every run above was given this same path, so one check covers them all.
    EXPECT_FALSE(fs::exists(out_.file("bad.pdf")));
}

TEST_F(ReportFixture, ACharacterOfBrokenBytesInTheRecordsStillPrints) {
    // A card whose character is half a character (a damaged or hostile
    // database): cairo would put the whole page in error over it.
    progress_fixture::write(data_.path());
    sqlite3* db = nullptr;
    sqlite3_open(data_.file("user_record.db3").c_str(), &db);
    // E5 opens a three-byte UTF-8 sequence and only B0 follows; the cast stores the bytes as text
    // unchecked. The 9 lapses give the card a line of its own to look for, which proves it was
    // printed and not dropped.
    progress_fixture::exec(db, "insert into t_review_card (character, kind, book_no, book_type, catalog_index, "
                               "font_index, lapses, due_day, created) values (cast(X'E5B0' as text), 1, 1, 1, 1, 9, "
                               "9, 0, 1803859200)");
    sqlite3_close(db);
    const std::string pdf = out_.file("broken.pdf");
    ASSERT_EQ(print({"report", "--today", "2027-03-10", "--out", pdf}), 0) << errors_;
    EXPECT_NE(textOf(pdf).find("忘了9次"), std::string::npos);
}

TEST_F(ReportFixture, ASheetOfExactlyTheCharactersAskedFor) {
    const std::string pdf = out_.file("chars.pdf");
    ASSERT_EQ(print({"characters", "口人长", "--title", "最常忘的字", "--out", pdf}), 0) << errors_;
    EXPECT_EQ(pageCount(pdf), 1);
    EXPECT_TRUE(allFontsEmbedded(pdf));
    const std::string text = textOf(pdf);
    EXPECT_NE(text.find("最常忘的字"), std::string::npos) << text;
    EXPECT_NE(text.find("口人长"), std::string::npos) << "the characters, in order";
    EXPECT_NE(text.find("kǒu"), std::string::npos);
    EXPECT_NE(text.find("cháng"), std::string::npos) << "the first reading";
    // The dictionary gives 长 two readings, "cháng, zhǎng"; only the part before the comma may
    // appear.
    EXPECT_EQ(text.find("zhǎng"), std::string::npos);
}

} // namespace
