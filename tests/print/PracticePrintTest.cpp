#include "tools/quillora-print/PracticePrint.h"
#include "common/Profiles.h"
#include "data/SqliteManager.h"
#include "store/SqliteConnection.h"
#include "strokes/MedianFile.h"
#include "tests/support/HotJournal.h"
#include "tests/support/NonRegularTargets.h"
#include "tests/support/PdfTools.h"
#include "tests/support/TemporaryFolder.h"
#include "tools/quillora-print/PrintTool.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <spawn.h>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

using pdf_tools::allFontsEmbedded;
using pdf_tools::output;
using pdf_tools::pageCount;

namespace fs = std::filesystem;

// Pixel counts by colour class. A pixel adds to one class at most, and many, such as white paper
// or the blended edges of strokes, add to none.
struct Ink {
    int black = 0, grey = 0, red = 0;
};

// The ink inside a box of the rendered page (grid lines, which are reddish
// brown and thin, are told apart from the pure red of the newest stroke).
Ink inkIn(cairo_surface_t* page, double x0, double y0, double x1, double y1) {
    // The corners are truncated to whole pixels, the right and bottom edges are excluded, and the
    // box must lie inside the page because nothing clips it.
    Ink ink;
    const int stride = cairo_image_surface_get_stride(page);
    const unsigned char* data = cairo_image_surface_get_data(page);
    for (int y = static_cast<int>(y0); y < static_cast<int>(y1); ++y)
        for (int x = static_cast<int>(x0); x < static_cast<int>(x1); ++x) {
            // Cairo keeps these pixels as native-endian 32-bit words with red in bits 16 to 23, so
            // shifting works whatever the byte order. Rows are stride bytes apart, which may be
            // more than the width times 4.
            const uint32_t pixel = *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4);
            const int r = (pixel >> 16) & 255, g = (pixel >> 8) & 255, b = pixel & 255;
            if (r < 90 && g < 90 && b < 90)
                ++ink.black;
            else if (r > 150 && r < 230 && std::abs(r - g) < 12 && std::abs(g - b) < 12)
                ++ink.grey;
            else if (r > 170 && g < 80 && b < 80)
                ++ink.red;
        }
    return ink;
}

// The textbook module's two record tables, as a records folder holds them.
const std::string kRecordTables =
    "create table t_record_game560(id integer primary key autoincrement,record_name text,book_no integer,"
    "book_type integer,book_calalog_index integer);"
    "create table t_font_game560(id integer primary key autoincrement,record_id integer,font_index integer,"
    "file_path text);";

// A package of one lesson of the first book: 十 and 一 with their pinyin, and
// nine more 一 so the sheet needs a second page; and one lesson of the last
// book, a sixth grade's, of one complex character.
class PrintFixture : public testing::Test {
protected:
    void SetUp() override {
        std::string plist = "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>dict</key><dict>"
                            "<key>b1_szb_catalog_num</key><integer>1</integer>"
                            "<key>b1_szb_catalog_1_num</key><integer>11</integer>"
                            "<key>b1_szb_catalog_1_name</key><string>第1课 一和十</string>";
        for (int f = 1; f <= 11; ++f) {
            const std::string n = std::to_string(f);
            plist += "<key>b1_szb_cn_1_" + n + "</key><string>" + (f == 1 ? "十" : "一") +
                     "</string>"
                     "<key>b1_szb_py_1_" +
                     n + "</key><string>" + (f == 1 ? "shí" : "yī") + "</string>";
        }
        plist += "<key>b12_szb_catalog_num</key><integer>1</integer>"
                 "<key>b12_szb_catalog_1_num</key><integer>1</integer>"
                 "<key>b12_szb_catalog_1_name</key><string>第1课 瞬</string>"
                 "<key>b12_szb_cn_1_1</key><string>瞬</string><key>b12_szb_py_1_1</key><string>shùn</string>";
        package_.write("books.plist", plist + "</dict></dict></plist>");
        package_.write("strings.plist", "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>data</key><dict>"
                                        "<key>book1_name</key><string>一年级上册</string>"
                                        "<key>shizibiao</key><string>识字表</string>"
                                        "<key>write_record</key><string>查字练习</string></dict></dict></plist>");
        fs::create_directories(package_.root() / "fonts");
        fs::create_symlink("/usr/share/fonts/truetype/arphic/ukai.ttc", package_.root() / "fonts/kt.ttf");
        std::map<char32_t, strokes::CharacterMedians> medians;
        medians[U'十'] = {{{100, 450}, {924, 450}}, {{512, 850}, {512, -50}}};
        medians[U'一'] = {{{100, 400}, {924, 400}}};
        fs::create_directories(package_.root() / "strokes");
        std::string error;
        ASSERT_TRUE(strokes::MedianFile::write(package_.file("strokes/medians.bin"), medians, error)) << error;
    }

    // Outlines unlike any line along the medians: 十's first stroke a wedge,
    // tall at its left end and a point at its right; and 瞬 as fifteen thin
    // bars that must stay apart in its last cell, the top and bottom ones at
    // the very edge of the data's grid.
    void writeOutlines() {
        std::map<char32_t, strokes::CharacterMedians> medians, outlines;
        medians[U'十'] = {{{100, 450}, {924, 450}}, {{512, 850}, {512, -50}}};
        outlines[U'十'] = {{{100, 250}, {924, 450}, {100, 650}}, {{482, 850}, {542, 850}, {542, -50}, {482, -50}}};
        for (int bar = 0; bar < kBars; ++bar) {
            const double bottom = 900 - bar * kBarPitch - kBarHeight;
            medians[U'瞬'].push_back({{0, bottom + kBarHeight / 2}, {1024, bottom + kBarHeight / 2}});
            outlines[U'瞬'].push_back(
                {{0, bottom}, {1024, bottom}, {1024, bottom + kBarHeight}, {0, bottom + kBarHeight}});
        }
        std::string error;
        ASSERT_TRUE(strokes::MedianFile::write(package_.file("strokes/medians.bin"), medians, error)) << error;
        ASSERT_TRUE(strokes::MedianFile::write(package_.file("strokes/outlines.bin"), outlines, error)) << error;
    }
    static constexpr int kBars = 15;
    static constexpr double kBarPitch = 1024.0 / kBars, kBarHeight = 28;

    // Runs the tool with the fixture's folders added and returns its status. Each call replaces
    // printed_ and errors_, so a path needed later has to be copied before the next call.
    int print(const std::vector<std::string>& args) {
        std::vector<std::string> all = args;
        all.insert(all.end(), {"--package", package_.path(), "--data", data_.path()});
        std::ostringstream out, err;
        const int status = PrintTool::run(all, out, err);
        printed_ = out.str();
        errors_ = err.str();
        // Drops the line end so printed_ can be compared with a path. After a failure there may be
        // no output, and pop_back on an empty string is undefined.
        if (!printed_.empty()) printed_.pop_back();
        return status;
    }

    TemporaryFolder package_{"print-package"};
    TemporaryFolder data_{"print-data"};
    TemporaryFolder out_{"print-out"};
    std::string printed_, errors_;
};

TEST_F(PrintFixture, LessonSheetShowsModelTracingStrokesAndEmptyCells) {
    const std::string pdf = out_.file("lesson.pdf");
    ASSERT_EQ(print({"lesson", "--book", "1", "--table", "szb", "--lesson", "1", "--out", pdf}), 0) << errors_;
    EXPECT_EQ(printed_, pdf);
    EXPECT_EQ(pageCount(pdf), 2);
    EXPECT_TRUE(allFontsEmbedded(pdf)) << output({"pdffonts", pdf});

    // 72 dpi: one pixel per point. First row: a first grade's cells, 65.4
    // points (eight a row) from x 36, below the header (y 100) and the pinyin band (15).
    output({"pdftoppm", "-r", "72", "-png", "-f", "1", "-l", "1", "-singlefile", pdf, out_.file("page")});
    cairo_surface_t* page = cairo_image_surface_create_from_png(out_.file("page.png").c_str());
    ASSERT_EQ(cairo_surface_status(page), CAIRO_STATUS_SUCCESS);
    const double cell = (595.276 - 72) / 8, top = 115;
    ASSERT_EQ(PracticePrint::cellsPerRow(1), 8);
    const auto cellInk = [&](int i) {
        return inkIn(page, 36 + i * cell + 3, top + 3, 36 + (i + 1) * cell - 3, top + cell - 3);
    };
    EXPECT_GT(cellInk(0).black, 60); // 十 in black
    EXPECT_LT(cellInk(1).black, 5);  // to trace: grey only
    EXPECT_GT(cellInk(1).grey, 60);
    EXPECT_GT(cellInk(3).red, 40); // stroke 1 alone, in red
    EXPECT_LT(cellInk(3).black, 5);
    EXPECT_GT(cellInk(4).black, 20); // stroke 1 done, stroke 2 new
    EXPECT_GT(cellInk(4).red, 40);
    for (int i = 5; i < 8; ++i) EXPECT_LT(cellInk(i).black + cellInk(i).red, 5) << "cell " << i;
    cairo_surface_destroy(page);
}

// The page rendered at `dpi`, as a cairo image; nullptr when it cannot be.
cairo_surface_t* renderedPage(const std::string& pdf, int dpi, const std::string& stem) {
    output({"pdftoppm", "-r", std::to_string(dpi), "-png", "-f", "1", "-l", "1", "-singlefile", pdf, stem});
    cairo_surface_t* page = cairo_image_surface_create_from_png((stem + ".png").c_str());
    if (cairo_surface_status(page) == CAIRO_STATUS_SUCCESS) return page;
    cairo_surface_destroy(page);
    return nullptr;
}

TEST_F(PrintFixture, StrokeCellsFillEachStrokesOutlineInsideTheCell) {
    writeOutlines();
    const std::string pdf = out_.file("outlines.pdf");
    ASSERT_EQ(print({"lesson", "--book", "1", "--table", "szb", "--lesson", "1", "--out", pdf}), 0) << errors_;
    cairo_surface_t* page = renderedPage(pdf, 144, out_.file("outlines"));
    ASSERT_NE(page, nullptr);
    // 144 dpi: two pixels a point. The grid's square starts 5% inside the cell.
    const double cell = (595.276 - 72) / 8, top = 115, inset = cell * 0.05, unit = (cell - 2 * inset) / 1024;
    const auto at = [&](int i, double gx, double gy) {
        return std::pair<double, double>{2 * (36 + i * cell + inset + gx * unit),
                                         2 * (top + inset + (900 - gy) * unit)};
    };
    const auto ink = [&](int i, double gx0, double gy0, double gx1, double gy1) {
        const auto [x0, y1] = at(i, gx0, gy0);
        const auto [x1, y0] = at(i, gx1, gy1);
        return inkIn(page, x0, y0, x1, y1);
    };
    const auto pixels = [&](double gx0, double gy0, double gx1, double gy1) {
        return (gx1 - gx0) * (gy1 - gy0) * 4 * unit * unit;
    };
    // Cell 3, the wedge alone in red: at its left end it covers a third of
    // the grid's height, where a line along the median would be a brush wide.
    EXPECT_GT(ink(3, 110, 280, 160, 620).red, 0.8 * pixels(110, 280, 160, 620));
    EXPECT_LT(ink(3, 110, 280, 160, 620).black, 5);
    // Near its right end it has narrowed to the middle.
    EXPECT_EQ(ink(3, 760, 540, 900, 640).red + ink(3, 760, 260, 900, 360).red, 0);
    EXPECT_GT(ink(3, 740, 430, 800, 470).red, 0.8 * pixels(740, 430, 800, 470));
    // Cell 4: the wedge done (dark), the vertical bar new (red).
    EXPECT_GT(ink(4, 110, 280, 160, 620).black, 0.8 * pixels(110, 280, 160, 620));
    EXPECT_GT(ink(4, 490, 700, 535, 840).red, 0.8 * pixels(490, 700, 535, 840));
    EXPECT_LT(ink(4, 490, 700, 535, 840).black, 5);
    cairo_surface_destroy(page);
}

TEST_F(PrintFixture, AComplexCharactersStrokesStayApartAndInsideTheirCell) {
    writeOutlines();
    const std::string pdf = out_.file("complex.pdf");
    // A sixth grade's sheet, with the smallest cells (ten a row).
    ASSERT_EQ(print({"lesson", "--book", "12", "--table", "szb", "--lesson", "1", "--out", pdf}), 0) << errors_;
    cairo_surface_t* page = renderedPage(pdf, 200, out_.file("complex"));
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(PracticePrint::cellsPerRow(12), 10);
    const double scale = 200 / 72.0, cell = (595.276 - 72) / 10, top = 115;
    // The cell of the last stroke: the 18th cell, the 8th of the second row.
    const int last = 2 + kBars, column = last % 10, row = last / 10;
    const double left = 36 + column * cell, cellTop = top + row * cell;
    // Down a column a quarter of the way in: one run of ink per bar.
    const int stride = cairo_image_surface_get_stride(page);
    const unsigned char* data = cairo_image_surface_get_data(page);
    const int x = static_cast<int>((left + cell / 4) * scale);
    int runs = 0;
    bool inInk = false;
    for (int y = static_cast<int>((cellTop + 2) * scale); y < static_cast<int>((cellTop + cell - 2) * scale); ++y) {
        const uint32_t pixel = *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4);
        const bool inked = ((pixel >> 8) & 255) < 110; // dark or red, not the grid's line
        if (inked && !inInk) ++runs;
        inInk = inked;
    }
    EXPECT_EQ(runs, kBars) << "each stroke a line of its own";
    // The bars reach the grid's edges, yet leave a clear band inside the border.
    const Ink band = inkIn(page, (left + 1.2) * scale, (cellTop + 1.2) * scale, (left + cell - 1.2) * scale,
                           (cellTop + cell * 0.04) * scale);
    EXPECT_EQ(band.black + band.red, 0);
    const Ink inside =
        inkIn(page, (left + 3) * scale, (cellTop + 3) * scale, (left + cell - 3) * scale, (cellTop + cell - 3) * scale);
    EXPECT_GT(inside.red, 100);
    EXPECT_GT(inside.black, 100 * (kBars - 1));
    cairo_surface_destroy(page);
}

TEST_F(PrintFixture, DefaultNameGoesToTheHomeFolderAndNeverReplacesAFile) {
    const char* oldHome = std::getenv("HOME");
    // Copied into a string because the setenv below may invalidate the pointer from getenv.
    const std::string savedHome = oldHome != nullptr ? oldHome : "";
    // Without --out the tool writes to the home folder, so HOME is pointed at a temporary one.
    // XDG_CONFIG_HOME gets a path this test never creates, which keeps the real user's settings
    // out of it.
    setenv("HOME", out_.path().c_str(), 1);
    setenv("XDG_CONFIG_HOME", out_.file("no-config").c_str(), 1);
    ASSERT_EQ(print({"lesson", "--book", "1", "--table", "szb", "--lesson", "1"}), 0) << errors_;
    const std::string first = printed_;
    // Takes the name with suffix 2 before the second run. The plain name is already used by the
    // first printout, so the next free one is suffix 3.
    out_.write("lesson-b1-szb-1-2.pdf", "someone else's file");
    ASSERT_EQ(print({"lesson", "--book", "1", "--table", "szb", "--lesson", "1"}), 0) << errors_;
    setenv("HOME", savedHome.c_str(), 1);
    EXPECT_EQ(fs::path(first), out_.root() / "lesson-b1-szb-1.pdf");
    EXPECT_EQ(fs::path(printed_), out_.root() / "lesson-b1-szb-1-3.pdf");
    std::ifstream kept(out_.file("lesson-b1-szb-1-2.pdf"));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "someone else's file");
    // The numbered file is a whole printout too, not just a reserved name.
    EXPECT_EQ(pageCount(printed_), 2);
}

TEST_F(PrintFixture, AnOutputThatIsNotARegularFileIsRefusedAndLeftAsItIs) {
    const NonRegularTargets targets;
    ASSERT_EQ(targets.all().size(), 2u);
    for (const auto& target : targets.all()) {
        EXPECT_EQ(print({"lesson", "--book", "1", "--table", "szb", "--lesson", "1", "--out", target.path}),
                  PrintTool::kFailed)
            << target.label;
        EXPECT_NE(errors_.find(target.path + ": is a "), std::string::npos) << errors_;
        EXPECT_NE(errors_.find("not a regular file; nothing was written"), std::string::npos) << errors_;
        EXPECT_TRUE(printed_.empty());
    }
    EXPECT_TRUE(targets.untouched());
}

TEST_F(PrintFixture, APrintRemovesWhatAKilledPrintLeftBesideItsOutput) {
    const char* oldHome = std::getenv("HOME");
    const std::string savedHome = oldHome != nullptr ? oldHome : "";
    setenv("HOME", out_.path().c_str(), 1);
    setenv("XDG_CONFIG_HOME", out_.file("no-config").c_str(), 1);
    // One left by a killed print under a chosen name, one under the default name.
    for (const std::string name : {"mine.pdf.tmp-k1lled", "lesson-b1-szb-1.pdf.tmp-k1lled"}) {
        out_.write(name, "%PDF half");
        const timespec old[2] = {{::time(nullptr) - 600, 0}, {::time(nullptr) - 600, 0}};
        ::utimensat(AT_FDCWD, out_.file(name).c_str(), old, 0);
    }
    EXPECT_EQ(print({"lesson", "--book", "1", "--table", "szb", "--lesson", "1", "--out", out_.file("mine.pdf")}), 0)
        << errors_;
    EXPECT_EQ(print({"lesson", "--book", "1", "--table", "szb", "--lesson", "1"}), 0) << errors_;
    setenv("HOME", savedHome.c_str(), 1);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(out_.root())) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"lesson-b1-szb-1.pdf", "mine.pdf"}));
}

// Draws a stand-alone handwriting sheet: a black bar from x 30 to 170, 12 pixels thick, on white.
// The white has to be painted first because a new cairo surface starts out black.
void writeSheetPng(const std::string& path) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 200, 150);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, 12);
    cairo_move_to(cr, 30, 75);
    cairo_line_to(cr, 170, 75);
    cairo_stroke(cr);
    cairo_destroy(cr);
    cairo_surface_write_to_png(surface, path.c_str());
    cairo_surface_destroy(surface);
}

TEST_F(PrintFixture, RecordsOfBothModulesPrintEverySheetBesideItsCharacter) {
    SqliteConnection db;
    ASSERT_EQ(db.open(data_.file("user_record.db3"), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE), SQLITE_OK);
    std::string sql = kRecordTables +
                      "create table t_searchfont_game626(id integer primary key autoincrement,font varchar(10));"
                      "create table t_writefont_game626(id integer primary key autoincrement,searchfont_id integer,"
                      "searchfont_font varchar(10),font_title text,file_path text);"
                      "insert into t_record_game560 values(NULL,'一年级上册 第1课 2027-1-4 7:5',1,1,1);"
                      "insert into t_searchfont_game626 values(NULL,'十');";
    for (int i = 1; i <= 11; ++i) {
        const std::string path = data_.file("image_1798156800_" + std::to_string(i) + ".png");
        writeSheetPng(path);
        sql += "insert into t_font_game560 values(NULL,1," + std::to_string(i) + ",'" + path + "');";
    }
    sql += "insert into t_font_game560 values(NULL,1,2,'/etc/passwd');"; // never read
    sql += "create table t_sheet_grade(image_path text primary key, font text, stars integer, strokes text);"
           "insert into t_sheet_grade values('" +
           data_.file("image_1798156800_1.png") +
           "','十',3,'[]');"
           "insert into t_sheet_grade values('" +
           data_.file("image_1798156800_2.png") + "','一',1,'[]');";
    sql += "insert into t_writefont_game626 values(NULL,1,'十','十 的练习','" + data_.file("image_1798156800_1.png") +
           "');";
    ASSERT_EQ(db.execute(sql), SQLITE_OK);
    db.close();

    const std::string textbook = out_.file("record.pdf"), search = out_.file("search.pdf");
    ASSERT_EQ(print({"record", "1", "--out", textbook}), 0) << errors_;
    EXPECT_EQ(pageCount(textbook), 2); // twelve sheets, ten to a page
    EXPECT_TRUE(allFontsEmbedded(textbook));
    ASSERT_EQ(print({"record", "1", "--module", "search", "--out", search}), 0) << errors_;
    EXPECT_EQ(pageCount(search), 1);
    // Printed second in one process: a font face the first printout freed
    // under cairo's cache once laid this title out one glyph a line.
    const std::string searchText = output({"pdftotext", search, "-"});
    EXPECT_NE(searchText.find("查字练习：十"), std::string::npos) << searchText;
    const std::string text = output({"pdftotext", textbook, "-"});
    // The stored name's time as it is shown everywhere: minutes with two digits.
    EXPECT_NE(text.find("一年级上册 第1课 2027-1-4 7:05"), std::string::npos) << text;
    EXPECT_NE(text.find("共 12 张"), std::string::npos) << text;
    // Each sheet: the printed character in a cell at its left, the child's
    // writing in a 田字格 of its own, its stars in a column beside that.
    output({"pdftoppm", "-r", "72", "-png", "-f", "1", "-l", "1", "-singlefile", textbook, out_.file("record")});
    cairo_surface_t* page = cairo_image_surface_create_from_png(out_.file("record.png").c_str());
    ASSERT_EQ(cairo_surface_status(page), CAIRO_STATUS_SUCCESS);
    const int stride = cairo_image_surface_get_stride(page);
    const unsigned char* data = cairo_image_surface_get_data(page);
    const auto count = [&](double x0, double y0, double x1, double y1, auto&& test) {
        int n = 0;
        for (int y = static_cast<int>(y0); y < static_cast<int>(y1); ++y)
            for (int x = static_cast<int>(x0); x < static_cast<int>(x1); ++x) {
                const uint32_t pixel = *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4);
                n += test((pixel >> 16) & 255, (pixel >> 8) & 255, pixel & 255) ? 1 : 0;
            }
        return n;
    };
    const auto gold = [](int r, int g, int b) { return r > 220 && g > 150 && g < 200 && b < 80; };
    const auto silver = [](int r, int g, int b) { return r > 200 && r < 235 && r == g && g == b; };
    const auto dark = [](int r, int g, int b) { return r < 90 && g < 90 && b < 90; };
    const double top = 104, right = 261.6;
    const auto star = [&](double entryX, double entryY, int k, auto&& test) {
        return count(entryX + 196, entryY + 23 + k * 26, entryX + 218, entryY + 45 + k * 26, test);
    };
    for (int k = 0; k < 3; ++k) EXPECT_GT(star(36, top, k, gold), 60) << "three stars, star " << k;
    EXPECT_GT(star(36 + right, top, 0, gold), 60) << "one star";
    for (int k = 1; k < 3; ++k) EXPECT_GT(star(36 + right, top, k, silver), 60) << "one star, then grey";
    for (int k = 0; k < 3; ++k) EXPECT_EQ(star(36, top + 138, k, gold) + star(36, top + 138, k, silver), 0);
    // The writing (a line across the sheet) framed in its cell: across the
    // middle, not above or below, the cell's lines showing through its white.
    const double cellX = 36 + 64, cellY = top;
    EXPECT_GT(count(cellX + 24, cellY + 59, cellX + 100, cellY + 65, dark), 0.9 * 76 * 6);
    EXPECT_EQ(count(cellX + 4, cellY + 4, cellX + 120, cellY + 40, dark), 0);
    EXPECT_EQ(count(cellX + 4, cellY + 84, cellX + 120, cellY + 120, dark), 0);
    const auto grid = [](int r, int g, int b) { return r > 150 && g < 200 && b < 200 && r > g + 30; };
    EXPECT_GT(count(cellX + 61, cellY + 20, cellX + 64, cellY + 50, grid), 5);
    cairo_surface_destroy(page);
}

// A sheet that is not a picture to draw, or claims a size no pad has, is
// printed as missing; it is never decoded into memory.
TEST_F(PrintFixture, AnUnreadableOrOversizedSheetPrintsAsMissing) {
    std::string png(33, '\0');
    const unsigned char header[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0,    0,    13, 'I',
                                    'H',  'D', 'R', 0,   0,    0xea, 0x60, 0,    0, 0xea, 0x60, 8,  6};
    std::memcpy(png.data(), header, sizeof header); // 60000 x 60000, RGBA
    data_.write("image_1798156800_1.png", png);
    data_.write("image_1798156800_2.png", "not a picture");
    data_.write("image_1798156800_3.png", std::string(reinterpret_cast<const char*>(header), 8));
    SqliteConnection db;
    ASSERT_EQ(db.open(data_.file("user_record.db3"), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE), SQLITE_OK);
    std::string sql = kRecordTables + "insert into t_record_game560 values(NULL,'坏的纸',1,1,1);";
    for (int i = 1; i <= 3; ++i)
        sql += "insert into t_font_game560 values(NULL,1,1,'" +
               data_.file("image_1798156800_" + std::to_string(i) + ".png") + "');";
    ASSERT_EQ(db.execute(sql), SQLITE_OK);
    db.close();
    const std::string pdf = out_.file("bad-sheets.pdf");
    ASSERT_EQ(print({"record", "1", "--out", pdf}), 0) << errors_;
    const std::string text = output({"pdftotext", pdf, "-"});
    size_t missing = 0;
    for (size_t at = text.find("这张纸找不到了"); at != std::string::npos; at = text.find("这张纸找不到了", at + 1))
        ++missing;
    EXPECT_EQ(missing, 3u) << text;
}

// A crash in the middle of a write leaves a hot journal that a read-only
// open cannot get past: the record prints what was committed.
TEST_F(PrintFixture, ARecordPrintsAfterACrashInAWrite) {
    const std::string sheet = data_.file("image_1798156800_1.png");
    writeSheetPng(sheet);
    SqliteConnection db;
    ASSERT_EQ(db.open(data_.file("user_record.db3"), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE), SQLITE_OK);
    ASSERT_EQ(db.execute(kRecordTables +
                         "create table t_searchfont_game626(id integer primary key autoincrement,font text);"
                         "insert into t_record_game560 values(NULL,'写到一半',1,1,1);"
                         "insert into t_font_game560 values(NULL,1,1,'" +
                         sheet + "');"),
              SQLITE_OK)
        << db.errorMessage();
    db.close();
    ASSERT_TRUE(leaveHotJournal(data_.file("user_record.db3")));
    ASSERT_EQ(print({"record", "1", "--out", out_.file("record.pdf")}), 0) << errors_;
    EXPECT_NE(output({"pdftotext", out_.file("record.pdf"), "-"}).find("写到一半"), std::string::npos);
}

TEST_F(PrintFixture, ARecordWithNoSheetsYetPrintsNothing) {
    SqliteConnection db;
    ASSERT_EQ(db.open(data_.file("user_record.db3"), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE), SQLITE_OK);
    ASSERT_EQ(db.execute(kRecordTables +
                         "create table t_searchfont_game626(id integer primary key autoincrement,font text);"
                         "create table t_writefont_game626(id integer primary key autoincrement,searchfont_id integer,"
                         "searchfont_font text,font_title text,file_path text);"
                         "insert into t_record_game560 values(NULL,'还没写',1,1,1);"
                         "insert into t_searchfont_game626 values(NULL,'大');"),
              SQLITE_OK)
        << db.errorMessage();
    db.close();
    for (const std::string module : {"textbook", "search"}) {
        const std::string pdf = out_.file(module + ".pdf");
        EXPECT_EQ(print({"record", "1", "--module", module, "--out", pdf}), PrintTool::kFailed) << module;
        EXPECT_NE(errors_.find("nothing to print"), std::string::npos) << errors_;
        EXPECT_FALSE(fs::exists(pdf)) << module;
    }
}

TEST_F(PrintFixture, AKeptSheetPrintsTheCharacterItWasWrittenFor) {
    SqliteConnection db;
    ASSERT_EQ(db.open(data_.file("user_record.db3"), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE), SQLITE_OK);
    const std::string path = data_.file("image_1798156800_1.png");
    writeSheetPng(path);
    // Written for 旧 at the place where the catalogue now has 一.
    ASSERT_EQ(db.execute(kRecordTables +
                         "insert into t_record_game560 values(NULL,'旧的练习',1,1,1);"
                         "insert into t_font_game560 values(NULL,1,2,'" +
                         path + "');" + SqliteManager::kEditionKeptSchema +
                         "; insert into t_edition_kept values('t_font_game560',1,'旧')"),
              SQLITE_OK)
        << db.errorMessage();
    db.close();
    const std::string pdf = out_.file("kept.pdf");
    ASSERT_EQ(print({"record", "1", "--out", pdf}), 0) << errors_;
    const std::string text = output({"pdftotext", pdf, "-"});
    EXPECT_EQ(text.find("一"), std::string::npos) << text;
    EXPECT_NE(text.find("旧\n"), std::string::npos) << text;
}

TEST_F(PrintFixture, ACopiedFolderPrintsItsSheetsFoundByName) {
    SqliteConnection db;
    ASSERT_EQ(db.open(data_.file("user_record.db3"), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE), SQLITE_OK);
    writeSheetPng(data_.file("image_1798156800_1.png"));
    // The rows keep the folder they were written in; a name that is no sheet's is never drawn.
    ASSERT_EQ(db.execute(kRecordTables +
                         "insert into t_record_game560 values(NULL,'搬过的练习',1,1,1);"
                         "insert into t_font_game560 values(NULL,1,1,'/home/before-the-move/image_1798156800_1.png');"
                         "insert into t_font_game560 values(NULL,1,2,'/home/before-the-move/user_record.db3');"),
              SQLITE_OK)
        << db.errorMessage();
    db.close();
    const std::string pdf = out_.file("moved.pdf");
    ASSERT_EQ(print({"record", "1", "--out", pdf}), 0) << errors_;
    const std::string text = output({"pdftotext", pdf, "-"});
    const size_t missing = text.find("这张纸找不到了");
    EXPECT_NE(missing, std::string::npos) << text;                                  // the database's row
    EXPECT_EQ(text.find("这张纸找不到了", missing + 1), std::string::npos) << text; // and only it
}

TEST_F(PrintFixture, AChildsRecordPrintsFromThatChildsFolder) {
    std::string error;
    auto profiles = common::Profiles::open(data_.path(), error);
    ASSERT_TRUE(profiles) << error;
    const auto second = profiles->add("小红", "fox", error);
    ASSERT_TRUE(second) << error;
    const auto writeRecord = [](const std::string& folder, const std::string& name) {
        const std::string sheet = folder + "image_1798156800_1.png";
        writeSheetPng(sheet);
        SqliteConnection db;
        ASSERT_EQ(db.open(folder + "user_record.db3", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE), SQLITE_OK);
        ASSERT_EQ(db.execute(kRecordTables + "insert into t_record_game560 values(NULL,'" + name +
                             "',1,1,1);insert into t_font_game560 values(NULL,1,1,'" + sheet + "');"),
                  SQLITE_OK);
    };
    writeRecord(data_.path(), "哥哥的练习");
    writeRecord(profiles->folderOf(*second), "妹妹的练习");
    // The 姓名 line: the child's name (as the app hands it with --name, or
    // the profile's), left blank for a child nobody named.
    const struct {
        std::vector<std::string> child;
        const char* title;
        const char* nameLine;
    } cases[] = {
        {{}, "哥哥的练习", "姓名 ________"},
        {{"--profile", "小红"}, "妹妹的练习", "姓名 小红"},
        {{"--name", "小明"}, "哥哥的练习", "姓名 小明"},
        {{"--profile", "小红", "--name", ""}, "妹妹的练习", "姓名 ________"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nameLine);
        std::vector<std::string> args = {"record", "1", "--out", out_.file("child.pdf")};
        args.insert(args.end(), c.child.begin(), c.child.end());
        ASSERT_EQ(print(args), 0) << errors_;
        const std::string text = output({"pdftotext", out_.file("child.pdf"), "-"});
        EXPECT_NE(text.find(c.title), std::string::npos) << text;
        EXPECT_NE(text.find(c.nameLine), std::string::npos) << text;
        fs::remove(out_.file("child.pdf"));
    }
}

// The records left mid-restore with a journal that cannot be read: neither
// a record nor a report is printed from them, the reason is said, and nothing
// of the folder changes.
TEST_F(PrintFixture, ARecordOverADamagedRestoreJournalIsNotPrinted) {
    data_.write("user_record.db3", "records");
    data_.write(".restore-journal", "quillora restore journal 1\nphase mo");
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"record", "1", "--out", out_.file("record.pdf")},
          std::vector<std::string>{"report", "--out", out_.file("report.pdf")}}) {
        EXPECT_EQ(print(args), PrintTool::kFailed) << args[0];
        EXPECT_NE(errors_.find("journal cannot be read, so nothing was touched"), std::string::npos) << errors_;
    }
    EXPECT_TRUE(fs::is_empty(out_.root()));
    std::ifstream journal(data_.file(".restore-journal"), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(journal), {}), "quillora restore journal 1\nphase mo");
}

TEST_F(PrintFixture, BadRequestsExplainThemselves) {
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* message;
    };
    const std::vector<Case> cases = {
        {{"lesson", "--book", "1", "--table", "abc", "--lesson", "1"}, PrintTool::kUsage, "szb|xzb"},
        {{"lesson", "--book", "0", "--table", "szb", "--lesson", "1"}, PrintTool::kUsage, "--book"},
        {{"lesson", "--book", "1", "--table", "szb", "--lesson", "7"}, PrintTool::kFailed, "no lesson 7"},
        {{"record", "x"}, PrintTool::kUsage, "bad arguments"},
        {{"record", "1", "--module", "other"}, PrintTool::kUsage, "--module"},
        {{"record", "5"}, PrintTool::kFailed, "cannot open the records"},
        {{"print", "--colour", "red"}, PrintTool::kUsage, "unknown"},
        {{"record", "1", "--profile", "小白"}, PrintTool::kUsage, "no child called 小白"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(print(c.args), c.status) << c.args[0] << " " << c.args.back();
        EXPECT_NE(errors_.find(c.message), std::string::npos) << errors_;
    }
    fs::remove(package_.file("fonts/kt.ttf")); // the link, not the system's font
    package_.write("fonts/kt.ttf", "not a font");
    EXPECT_EQ(print({"lesson", "--book", "1", "--table", "szb", "--lesson", "1", "--out", out_.file("x.pdf")}),
              PrintTool::kFailed);
    EXPECT_NE(errors_.find("cannot load the font"), std::string::npos) << errors_;
    EXPECT_FALSE(fs::exists(out_.file("x.pdf")));
}

TEST(SheetDate, ComesFromTheSheetName) {
    // 1798156800 is exactly midnight UTC on 2026-12-25. In a zone west of Greenwich the local date
    // would still be the 24th, so the zone is fixed.
    setenv("TZ", "UTC", 1);
    EXPECT_EQ(PracticePrint::sheetDate("/d/image_1798156800_7.png"), "2026-12-25");
    // A name that gives no date yields an empty string.
    EXPECT_EQ(PracticePrint::sheetDate("image_1798156800_7.jpg"), "");
    EXPECT_EQ(PracticePrint::sheetDate("/d/other.png"), "");
}

} // namespace
