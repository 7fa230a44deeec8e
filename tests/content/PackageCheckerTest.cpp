// The package check over a tiny package made here: each kind of gap is
// found and named, and a sound position raises none.

#include "tools/contentlib/FlatPlist.h"
#include "tools/quillora-content/PackageChecker.h"

#include <gif_lib.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A two-frame 4x4 GIF, enough to be an animation that decodes.
void writeGif(const fs::path& path) {
    fs::create_directories(path.parent_path());
    int error = 0;
    GifFileType* gif = EGifOpenFileName(path.c_str(), false, &error);
    ASSERT_NE(gif, nullptr);
    GifColorType colours[2] = {{255, 255, 255}, {0, 0, 0}};
    ColorMapObject* map = GifMakeMapObject(2, colours);
    EGifSetGifVersion(gif, true);
    EGifPutScreenDesc(gif, 4, 4, 1, 0, map);
    for (int frame = 0; frame < 2; ++frame) {
        GraphicsControlBlock gcb{};
        gcb.DisposalMode = DISPOSE_DO_NOT;
        gcb.DelayTime = 10;
        gcb.TransparentColor = NO_TRANSPARENT_COLOR;
        GifByteType ext[4];
        const size_t len = EGifGCBToExtension(&gcb, ext);
        EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(len), ext);
        EGifPutImageDesc(gif, 0, 0, 4, 4, false, nullptr);
        GifPixelType row[4] = {static_cast<GifPixelType>(frame), 0, 1, 0};
        for (int y = 0; y < 4; ++y) {
            EGifPutLine(gif, row, 4);
        }
    }
    GifFreeMapObject(map);
    EGifCloseFile(gif, &error);
}

// Builds a one-table font mapping exactly these BMP code points.
std::string fontWith(const std::u32string& cps);

void writeFile(const fs::path& path, const std::string& data) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << data;
}

void writeDictionary(const fs::path& path, const std::vector<std::string>& words) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE WordDictionary (Word TEXT PRIMARY KEY, PinYin_2, BuShou, BiHua, WuBi, Content)",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO WordDictionary VALUES (?, 'yī', '一', '1', 'GGLL', '读音')", -1, &insert,
                       nullptr);
    for (const auto& w : words) {
        sqlite3_bind_text(insert, 1, w.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_close(db);
}

class PackageCheckerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // ctest runs each case as its own process, in parallel: one folder each.
        dir_ = fs::path(::testing::TempDir()) /
               ("quillora-package-check-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                "-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        content::FlatPlist p;
        p.setInteger("b1_szb_catalog_num", 1);
        p.setInteger("b1_szb_catalog_1_num", 2);
        p.setText("b1_szb_catalog_1_name", "第1课 一二");
        for (const auto& [f, ch, py] : {std::tuple{"1", "一", "yī"}, std::tuple{"2", "二", "èr"}}) {
            p.setText(std::string("b1_szb_cn_1_") + f, ch);
            p.setText(std::string("b1_szb_py_1_") + f, py);
            p.setText(std::string("b1_szb_bs_1_") + f, ch);
            p.setText(std::string("b1_szb_bh_1_") + f, "1");
            p.setText(std::string("b1_szb_ci_1_") + f, std::string(f) == "1" ? "一起" : "");
        }
        p.setInteger("b1_xzb_catalog_num", 1);
        p.setInteger("b1_xzb_catalog_1_num", 1);
        p.setText("b1_xzb_catalog_1_name", "第1课 三");
        for (const char* key : {"b1_xzb_cn_1_1", "b1_xzb_bs_1_1"}) {
            p.setText(key, "三");
        }
        p.setText("b1_xzb_py_1_1", "sān");
        p.setText("b1_xzb_bh_1_1", "3");
        p.setText("b1_xzb_ci_1_1", "三个");
        p.save((dir_ / "books.plist").string(), "dict");

        writeGif(dir_ / "bihua/4E00.gif");
        writeGif(dir_ / "bihua/4E09.gif");
        const std::string mp3 = "ID3" + std::string(600, 'a');
        writeFile(dir_ / "fayin/syllables/yi1.mp3", mp3);
        writeFile(dir_ / "fayin/syllables/er4.mp3", "ID3" + std::string(600, 'b'));
        writeFile(dir_ / "fayin/b1_szb1_1.mp3", mp3);
        writeFile(dir_ / "fayin/b1_szb1_2.mp3", mp3); // speaks yī, not èr
        writeDictionary(dir_ / "zidian_v3.db3", {"一", "二"});
        writeFile(dir_ / "fonts/kt.ttf", fontWith(U"一二三个起第课1 "));
        writeFile(dir_ / "fonts/huawenyuanti.ttf", fontWith(U"yīèr")); // lacks the s, a, ā, n of sān
        writeFile(dir_ / "required.txt", "# the scenes name\nfonts/kt.ttf\nbtn_start.png\n");
    }

    bool hasProblem(const content::PackageChecker& checker, const std::string& part) const {
        const auto& all = checker.problems();
        return std::any_of(all.begin(), all.end(), [&](const std::string& p) { return p.find(part) != std::string::npos; });
    }

    void TearDown() override { fs::remove_all(dir_); }

    fs::path dir_;
};

TEST_F(PackageCheckerTest, NamesEveryKindOfGap) {
    content::PackageChecker checker(dir_.string(), (dir_ / "required.txt").string(), 150ull << 20, 2);
    EXPECT_FALSE(checker.run());
    const char* expected[] = {
        "b1_szb_ci_1_2 missing or empty",
        "bihua/4E8C.gif (二): missing",
        "fayin/b1_szb1_2.mp3 (二 èr): not the recording of fayin/syllables/er4.mp3",
        "fayin/b1_xzb1_1.mp3 (三): missing",
        "zidian_v3.db3: no row for 三",
        "b1_xzb_1_1 writes 三, which no recognise table",
        "btn_start.png: missing (named at",
        "fonts/huawenyuanti.ttf: no glyph for 3 character(s) of the catalogue's pinyin",
        "b2_szb_catalog_num missing",
        "b12_xzb_catalog_num missing",
    };
    for (const char* part : expected) {
        EXPECT_TRUE(hasProblem(checker, part)) << part;
    }
    // The sound first position raises nothing.
    EXPECT_FALSE(hasProblem(checker, "4E00"));
    EXPECT_FALSE(hasProblem(checker, "b1_szb1_1.mp3"));
    EXPECT_FALSE(hasProblem(checker, "no row for 一"));
    EXPECT_FALSE(hasProblem(checker, "fonts/kt.ttf"));

    const auto& c = checker.counts();
    EXPECT_EQ(c.recognisePositions, 2u);
    EXPECT_EQ(c.writePositions, 1u);
    EXPECT_EQ(c.gifs, 2u);
    EXPECT_EQ(c.gifsDecoded, 2u);
    EXPECT_EQ(c.recordings, 1u);
    EXPECT_EQ(c.dictionaryRows, 2u);
    EXPECT_EQ(c.requiredFiles, 2u);
}

TEST_F(PackageCheckerTest, AFontThatIsNotOneIsAGap) {
    writeFile(dir_ / "fonts/huawenyuanti.ttf", "<html>not a font</html>");
    content::PackageChecker checker(dir_.string(), "", 150ull << 20, 1);
    EXPECT_FALSE(checker.run());
    EXPECT_TRUE(hasProblem(checker, "fonts/huawenyuanti.ttf: not a single TrueType"));
}

TEST_F(PackageCheckerTest, ABrokenGifAndAnOversizedPackageAreGaps) {
    writeFile(dir_ / "bihua/4E00.gif", "GIF89a truncated");
    content::PackageChecker checker(dir_.string(), "", 0, 1);
    EXPECT_FALSE(checker.run());
    EXPECT_TRUE(hasProblem(checker, "bihua/4E00.gif (一): does not decode"));
    EXPECT_TRUE(hasProblem(checker, "exceeds the budget"));
}

TEST_F(PackageCheckerTest, AMissingCatalogueIsReportedNotFatal) {
    fs::remove(dir_ / "books.plist");
    content::PackageChecker checker(dir_.string(), "", 150ull << 20, 1);
    EXPECT_FALSE(checker.run());
    EXPECT_TRUE(hasProblem(checker, "books.plist"));
    EXPECT_EQ(checker.counts().dictionaryRows, 2u);
}

} // namespace

namespace {

std::string fontWith(const std::u32string& cps) {
    auto put16 = [](std::string& d, uint32_t v) {
        d += static_cast<char>((v >> 8) & 0xFF);
        d += static_cast<char>(v & 0xFF);
    };
    std::vector<uint16_t> sorted(cps.begin(), cps.end());
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    std::string sub;
    const uint32_t segments = static_cast<uint32_t>(sorted.size() + 1);
    for (uint32_t v : {4u, 0u, 0u, segments * 2, 0u, 0u, 0u}) put16(sub, v);
    for (uint16_t c : sorted) put16(sub, c);
    put16(sub, 0xFFFF);
    put16(sub, 0);
    for (uint16_t c : sorted) put16(sub, c);
    put16(sub, 0xFFFF);
    for (size_t i = 0; i < sorted.size(); ++i) put16(sub, static_cast<uint16_t>(i + 1 - sorted[i]));
    put16(sub, 1);
    for (size_t i = 0; i <= sorted.size(); ++i) put16(sub, 0);
    std::string font;
    for (uint32_t v : {1u, 0u, 1u, 16u, 0u, 0u}) put16(font, v);    // version 0x00010000, 1 table
    for (uint32_t v : {0x636Du, 0x6170u, 0u, 0u, 0u, 28u, 0u, 12u + static_cast<uint32_t>(sub.size())}) put16(font, v);
    for (uint32_t v : {0u, 1u, 3u, 1u, 0u, 12u}) put16(font, v);    // cmap header, one (3,1) subtable at 12
    return font + sub;
}

} // namespace
