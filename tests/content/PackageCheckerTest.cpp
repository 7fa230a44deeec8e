// The package check over a tiny package made here: each kind of gap is
// found and named, and a sound position raises none.

#include "tools/quillora-content/PackageChecker.h"
#include "tests/support/TemporaryFolder.h"
#include "tools/contentlib/FlatPlist.h"
#include "tools/quillora-content/FileDecoding.h"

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
    // EGifOpenFileName does not create folders, so the parent has to exist first.
    fs::create_directories(path.parent_path());
    int error = 0;
    GifFileType* gif = EGifOpenFileName(path.c_str(), false, &error);
    // A failed ASSERT returns from this helper only; SetUp would carry on without the animation.
    ASSERT_NE(gif, nullptr);
    GifColorType colours[2] = {{255, 255, 255}, {0, 0, 0}};
    ColorMapObject* map = GifMakeMapObject(2, colours);
    EGifSetGifVersion(gif, true);
    EGifPutScreenDesc(gif, 4, 4, 1, 0, map);
    // The two frames differ in their first pixel alone, which takes the frame number as its colour
    // index: 0, then 1.
    for (int frame = 0; frame < 2; ++frame) {
        GraphicsControlBlock gcb{};
        gcb.DisposalMode = DISPOSE_DO_NOT;
        gcb.DelayTime = 10;
        gcb.TransparentColor = NO_TRANSPARENT_COLOR;
        GifByteType ext[4];
        const size_t len = EGifGCBToExtension(&gcb, ext);
        // A graphics control block applies to the image that follows it, so it has to be written
        // before the image descriptor.
        EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(len), ext);
        EGifPutImageDesc(gif, 0, 0, 4, 4, false, nullptr);
        GifPixelType row[4] = {static_cast<GifPixelType>(frame), 0, 1, 0};
        for (int y = 0; y < 4; ++y) {
            EGifPutLine(gif, row, 4);
        }
    }
    // giflib keeps its own copy of the map passed to EGifPutScreenDesc, so this one is still ours
    // to free.
    GifFreeMapObject(map);
    // Closing writes the GIF trailer; without it the file would end after the last frame's data.
    EGifCloseFile(gif, &error);
}

// Builds a one-table font mapping exactly these BMP code points.
std::string fontWith(const std::u32string& cps);

// Replaces a file that is already there, which the tests use to spoil one piece of the sound
// fixture. The stream is a temporary, so the data is flushed and closed before the next statement
// runs.
void writeFile(const fs::path& path, const std::string& data) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << data;
}

// `frames` MPEG-1 layer III frames (128 kbit/s, 44.1 kHz: 417 bytes each)
// filled with `fill`, after an empty ID3v2 tag when `tagged`.
std::string mp3(char fill, int frames = 2, bool tagged = true) {
    // The explicit length 10 keeps the zero bytes; without it the string would end after \x04. The
    // tag's size field is zero, so the first frame starts at byte 10.
    std::string data = tagged ? std::string("ID3\x04\0\0\0\0\0\0", 10) : "";
    // 144 * 128000 / 44100 is 417 whole bytes, so a 4-byte header leaves 413 to fill. The header
    // ends in a zero byte and needs its explicit length too.
    for (int i = 0; i < frames; ++i) data += std::string("\xFF\xFB\x90\x00", 4) + std::string(413, fill);
    return data;
}

// A 1x1 RGBA PNG (one red pixel).
const std::string kPng = std::string("\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x01"
                                     "\x00\x00\x00\x01\x08\x06\x00\x00\x00\x1f\x15\xc4\x89\x00\x00"
                                     "\x00\x0d\x49\x44\x41\x54\x78\x9c\x63\xf8\xcf\xc0\xf0\x1f\x00\x05\x00\x01\xff\x89"
                                     "\x99\x3d\x1d\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
                                     70);

// Holds exactly the two text keys the tests ask for. The "cut off" case below keeps its first 120
// bytes, which end inside the metadata dictionary.
const std::string kStrings = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>metadata</key><dict><key>format</key><integer>1</integer></dict>
<key>data</key><dict><key>loading</key><string>稍等</string><key>yszc_title</key><string>隐私政策</string></dict>
</dict></plist>
)";

// The rows differ only in Word; the other columns are filler, so a test can only tell which
// characters have a row.
void writeDictionary(const fs::path& path, const std::vector<std::string>& words) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE WordDictionary (Word TEXT PRIMARY KEY, PinYin_2, BuShou, BiHua, WuBi, Content)",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    // The table must exist before this is prepared, because SQLite resolves the names while
    // compiling the statement.
    sqlite3_prepare_v2(db, "INSERT INTO WordDictionary VALUES (?, 'yī', '一', '1', 'GGLL', '读音')", -1, &insert,
                       nullptr);
    for (const auto& w : words) {
        sqlite3_bind_text(insert, 1, w.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_step(insert);
        // A stepped statement has to be reset before it accepts the next binding.
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_close(db);
}

// Makes a small package afresh for each test, with gaps left in on purpose: book 1 only, two
// recognise positions of which the first is sound, and one write position. Since these gaps stay
// in place, run() returning false proves little by itself; the tests look for the text of the
// problem they are about.
class PackageCheckerTest : public ::testing::Test {
protected:
    void SetUp() override {
        content::FlatPlist p;
        p.setInteger("b1_szb_catalog_num", 1);
        p.setInteger("b1_szb_catalog_1_num", 2);
        p.setText("b1_szb_catalog_1_name", "第1课 一二");
        for (const auto& [f, ch, py] : {std::tuple{"1", "一", "yī"}, std::tuple{"2", "二", "èr"}}) {
            p.setText(std::string("b1_szb_cn_1_") + f, ch);
            p.setText(std::string("b1_szb_py_1_") + f, py);
            p.setText(std::string("b1_szb_bs_1_") + f, ch);
            p.setText(std::string("b1_szb_bh_1_") + f, "1");
            // The second position gets an empty word list, which must be reported as "missing or
            // empty".
            p.setText(std::string("b1_szb_ci_1_") + f, std::string(f) == "1" ? "一起" : "");
        }
        p.setInteger("b1_xzb_catalog_num", 1);
        p.setInteger("b1_xzb_catalog_1_num", 1);
        p.setText("b1_xzb_catalog_1_name", "第1课 三");
        // 三 is written here but is in no recognise table, which is a gap of its own.
        for (const char* key : {"b1_xzb_cn_1_1", "b1_xzb_bs_1_1"}) {
            p.setText(key, "三");
        }
        p.setText("b1_xzb_py_1_1", "sān");
        p.setText("b1_xzb_bh_1_1", "3");
        p.setText("b1_xzb_ci_1_1", "三个");
        p.save((dir_ / "books.plist").string(), "dict");

        // These are 一 and 三; 二 (4E8C) gets no animation.
        writeGif(dir_ / "bihua/4E00.gif");
        writeGif(dir_ / "bihua/4E09.gif");
        // The filler byte tells recordings apart: a position's file is right when it equals the
        // syllable's file, so 'a' stands for yī and 'b' for èr.
        writeFile(dir_ / "fayin/syllables/yi1.mp3", mp3('a'));
        writeFile(dir_ / "fayin/syllables/er4.mp3", mp3('b'));
        writeFile(dir_ / "fayin/b1_szb1_1.mp3", mp3('a'));
        writeFile(dir_ / "fayin/b1_szb1_2.mp3", mp3('a')); // speaks yī, not èr
        writeFile(dir_ / "strings.plist", kStrings);
        // 三 has no row, although the write table uses it.
        writeDictionary(dir_ / "zidian_v3.db3", {"一", "二"});
        // Covers the lesson names, the characters and their words, including the digit and the
        // space in "第1课 一二", so this font must raise no problem.
        writeFile(dir_ / "fonts/kt.ttf", fontWith(U"一二三个起第课1 "));
        writeFile(dir_ / "fonts/huawenyuanti.ttf", fontWith(U"yīèr")); // lacks the s, a, ā, n of sān
        // The line starting with # is not counted as a file: requiredFiles is expected to be 2,
        // one present and one missing.
        writeFile(dir_ / "required.txt", "# the scenes name\nfonts/kt.ttf\nbtn_start.png\n");
    }

    // Matches any part of a message, so a short part can hit an unrelated problem; keep the parts
    // specific, above all where a test expects false.
    bool hasProblem(const content::PackageChecker& checker, const std::string& part) const {
        const auto& all = checker.problems();
        return std::any_of(all.begin(), all.end(),
                           [&](const std::string& p) { return p.find(part) != std::string::npos; });
    }

    // dir_ is initialised from folder_, and members are initialised in the order they are
    // declared, so folder_ has to stay first.
    TemporaryFolder folder_{"package-check"};
    const fs::path dir_ = folder_.root();
};

TEST_F(PackageCheckerTest, NamesEveryKindOfGap) {
    // 150ull << 20 is 150 MiB, 157286400 bytes, far above this package, so size is no gap here.
    content::PackageChecker checker(dir_.string(), (dir_ / "required.txt").string(), 150ull << 20, 2);
    EXPECT_FALSE(checker.run());
    // The pinyin font maps y, ī, è and r; sān adds s, ā and n, which gives the 3 missing
    // characters. Books 2 to 12 are absent, and the first and last of them stand for the rest.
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

    // The counts cover what was found sound or listed: of three positions only b1_szb1_1 has the
    // right recording, so recordings is 1, while requiredFiles includes the missing btn_start.png.
    const auto& c = checker.counts();
    EXPECT_EQ(c.recognisePositions, 2u);
    EXPECT_EQ(c.writePositions, 1u);
    EXPECT_EQ(c.gifs, 2u);
    EXPECT_EQ(c.gifsDecoded, 2u);
    EXPECT_EQ(c.recordings, 1u);
    EXPECT_EQ(c.dictionaryRows, 2u);
    EXPECT_EQ(c.requiredFiles, 2u);
}

// Each good file has a spoiled counterpart of the same type, so the test shows both that junk is
// reported and that a valid file is not.
TEST_F(PackageCheckerTest, ListedFilesMustDecodeNotJustExist) {
    writeFile(dir_ / "required.txt", "strings.plist\nmenubg.png\nef_btn.mp3\nyszc_bg.png\nbgmusic_menu.mp3\n");
    writeFile(dir_ / "menubg.png", kPng);
    // A single frame without a tag is the smallest recording that must pass.
    writeFile(dir_ / "ef_btn.mp3", mp3('c', 1, false));
    // The PNG signature is intact, so looking at the first bytes alone would accept this file.
    writeFile(dir_ / "yszc_bg.png", "\x89PNG\r\n\x1a\n but junk after the signature");
    writeFile(dir_ / "bgmusic_menu.mp3", "<html><body>404 Not Found</body></html>");
    writeFile(dir_ / "fayin/b1_szb1_1.mp3", "ID3\x04\0\0\0\0\0\0 an error page after a tag");
    content::PackageChecker checker(dir_.string(), (dir_ / "required.txt").string(), 150ull << 20, 1);
    checker.setTextKeys({"loading", "yszc_title"});
    EXPECT_FALSE(checker.run());
    EXPECT_TRUE(hasProblem(checker, "yszc_bg.png: "));
    EXPECT_TRUE(hasProblem(checker, "bgmusic_menu.mp3: "));
    EXPECT_TRUE(hasProblem(checker, "fayin/b1_szb1_1.mp3: not an mp3 file"));
    EXPECT_FALSE(hasProblem(checker, "menubg.png"));
    EXPECT_FALSE(hasProblem(checker, "ef_btn.mp3"));
    EXPECT_FALSE(hasProblem(checker, "strings.plist"));
}

// Each case replaces strings.plist only and expects the one message that names its defect.
TEST_F(PackageCheckerTest, ATextTableThatDoesNotLoadOrLacksAKeyIsAGap) {
    const struct {
        const char* name;
        std::string plist;
        const char* gap;
    } cases[] = {
        {"cut off", kStrings.substr(0, 120), "strings.plist: not XML"},
        {"no metadata", R"(<plist><dict><key>data</key><dict><key>loading</key><string>a</string>
            <key>yszc_title</key><string>b</string></dict></dict></plist>)",
         "no dictionary under the key \"metadata\""},
        {"format 2", R"(<plist><dict><key>metadata</key><dict><key>format</key><integer>2</integer></dict>
            <key>data</key><dict><key>loading</key><string>a</string><key>yszc_title</key><string>b</string></dict>
            </dict></plist>)",
         "metadata format is not 1"},
        {"a key lacking", R"(<plist><dict><key>metadata</key><dict><key>format</key><integer>1</integer></dict>
            <key>data</key><dict><key>loading</key><string>a</string></dict></dict></plist>)",
         "strings.plist: text yszc_title missing or empty"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(dir_ / "strings.plist", c.plist);
        content::PackageChecker checker(dir_.string(), "", 150ull << 20, 1);
        checker.setTextKeys({"loading", "yszc_title"});
        // The fixture's own gaps already make this false; the message checked next is what ties
        // the result to the text table.
        EXPECT_FALSE(checker.run());
        EXPECT_TRUE(hasProblem(checker, c.gap));
    }
}

// mp3Problem returns an empty text for a good file. The ID3v1 case adds 3 + 125 = 128 bytes, the
// fixed size of that tag. The last two cases change one header byte each: 0xEB instead of 0xFB
// selects the reserved version, and 0x00 instead of 0x90 selects bit rate index 0.
TEST(FileDecodingTest, Mp3NeedsRealFrames) {
    const struct {
        const char* name;
        std::string data;
        bool ok;
    } cases[] = {
        {"tag and two frames", mp3('x'), true},
        {"untagged frames", mp3('x', 3, false), true},
        {"one frame ending the file", mp3('x', 1), true},
        {"frame then ID3v1 tag", mp3('x', 1) + "TAG" + std::string(125, ' '), true},
        {"empty", "", false},
        {"text", "just some text, no sound", false},
        {"tag only", std::string("ID3\x04\0\0\0\0\0\0", 10), false},
        {"first frame cut short", mp3('x', 1).substr(0, 200), false},
        {"junk after the first frame", mp3('x', 1) + std::string(500, 'j'), false},
        {"reserved MPEG version", std::string("\xFF\xEB\x90\x00", 4) + std::string(600, 'x'), false},
        {"free-format bit rate", std::string("\xFF\xFB\x00\x00", 4) + std::string(600, 'x'), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(content::FileDecoding::mp3Problem(c.data).empty(), c.ok) << c.name;
    }
}

TEST_F(PackageCheckerTest, AFontThatIsNotOneIsAGap) {
    writeFile(dir_ / "fonts/huawenyuanti.ttf", "<html>not a font</html>");
    content::PackageChecker checker(dir_.string(), "", 150ull << 20, 1);
    EXPECT_FALSE(checker.run());
    EXPECT_TRUE(hasProblem(checker, "fonts/huawenyuanti.ttf: not a single TrueType"));
}

// A budget of 0 bytes makes any package too large. The broken animation keeps its GIF signature,
// so only real decoding can reject it.
TEST_F(PackageCheckerTest, ABrokenGifAndAnOversizedPackageAreGaps) {
    writeFile(dir_ / "bihua/4E00.gif", "GIF89a truncated");
    content::PackageChecker checker(dir_.string(), "", 0, 1);
    EXPECT_FALSE(checker.run());
    EXPECT_TRUE(hasProblem(checker, "bihua/4E00.gif (一): does not decode"));
    EXPECT_TRUE(hasProblem(checker, "exceeds the budget"));
}

// Without the catalogue there are no positions to walk, yet run() must not throw and must still
// count the dictionary's two rows.
TEST_F(PackageCheckerTest, AMissingCatalogueIsReportedNotFatal) {
    fs::remove(dir_ / "books.plist");
    content::PackageChecker checker(dir_.string(), "", 150ull << 20, 1);
    EXPECT_FALSE(checker.run());
    EXPECT_TRUE(hasProblem(checker, "books.plist"));
    EXPECT_EQ(checker.counts().dictionaryRows, 2u);
}

} // namespace

namespace {

// Builds a cmap of format 4 with one segment per code point and a closing 0xFFFF segment. The
// ends, starts, deltas and range offsets are parallel arrays, so each loop must visit the code
// points in the same order.
std::string fontWith(const std::u32string& cps) {
    auto put16 = [](std::string& d, uint32_t v) {
        d += static_cast<char>((v >> 8) & 0xFF);
        d += static_cast<char>(v & 0xFF);
    };
    // Keeps 16 bits of each code point, hence BMP only. Format 4 needs ascending segments, and a
    // repeated character would give two segments for one code.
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
    // The glyph is code plus delta modulo 65536. For a space in first place the delta is 1 - 32,
    // stored as 65505, and 32 + 65505 wraps to glyph 1.
    for (size_t i = 0; i < sorted.size(); ++i) put16(sub, static_cast<uint16_t>(i + 1 - sorted[i]));
    // The closing segment's delta of 1 takes 0xFFFF to glyph 0, the missing glyph.
    put16(sub, 1);
    // A zero range offset means the delta alone gives the glyph; the <= adds the entry of the
    // closing segment.
    for (size_t i = 0; i <= sorted.size(); ++i) put16(sub, 0);
    std::string font;
    for (uint32_t v : {1u, 0u, 1u, 16u, 0u, 0u}) put16(font, v); // version 0x00010000, 1 table
    // The cmap tag in two halves, a zero checksum, then offset 28, which is the 12-byte font
    // header plus this 16-byte record. The length adds the 12 bytes of the cmap header to the
    // subtable.
    for (uint32_t v : {0x636Du, 0x6170u, 0u, 0u, 0u, 28u, 0u, 12u + static_cast<uint32_t>(sub.size())}) put16(font, v);
    for (uint32_t v : {0u, 1u, 3u, 1u, 0u, 12u}) put16(font, v); // cmap header, one (3,1) subtable at 12
    return font + sub;
}

} // namespace
