// Readers of the open data sets: real lines from each format, and the
// malformed lines that must stop the build with the file and line named.

#include "tools/contentlib/Cedict.h"
#include "tools/contentlib/CjkRadicals.h"
#include "tools/contentlib/ContentError.h"
#include "tools/contentlib/Explanations.h"
#include "tools/contentlib/FrequencyList.h"
#include "tools/contentlib/Lexicon.h"
#include "tools/contentlib/RadicalBoxes.h"
#include "tools/contentlib/TextFile.h"
#include "tools/contentlib/Unihan.h"
#include "tools/contentlib/Utf8.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <unistd.h>

namespace {

// The trailing slash lets the tests append a bare file name.
const std::string kFixtures = std::string(QUILLORA_TEST_DATA_DIR) + "/fixtures/";

// Runs fn and returns the error it throws; fails the test when it throws none.
content::ContentError errorOf(const std::function<void()>& fn) {
    // Only ContentError is caught here. Any other exception leaves errorOf and fails the calling
    // test through gtest's own handler.
    try {
        fn();
    } catch (const content::ContentError& e) {
        // The error is returned by value, so callers can check its file and line after the handler
        // has ended.
        return e;
    }
    // ADD_FAILURE records the failure and carries on. The fatal macros return without a value and
    // would not compile in a function that returns an error.
    ADD_FAILURE() << "no error";
    // This empty error just satisfies the return type, as the test has already been marked as
    // failed.
    return content::ContentError("", "");
}

// All three files go into one Unihan, so a character's record can gather fields from several of
// them. Each call builds a new object, so tests share no state.
content::Unihan fixtureUnihan() {
    content::Unihan unihan;
    for (const char* name : {"Unihan_Readings.txt", "Unihan_IRGSources.txt", "Unihan_OtherMappings.txt"}) {
        unihan.addFile(content::TextFile::load(kFixtures + name));
    }
    return unihan;
}

TEST(TextFile, ReadsBzip2AndJavaScriptTemplateLiterals) {
    const auto bz = content::TextFile::load(kFixtures + "tiny.txt.bz2");
    EXPECT_EQ(bz.text(), "U+4E00\tkMandarin\tyī\n");

    // The literal opens on the second line, after a comment, so the reported start line must be 2.
    // Lines count from 1, and the text outside the backticks is left out.
    const auto js = content::TextFile::fromText("m.js", "// header\nlet data = `a\t1\nb\t2`;\nmore code");
    size_t first = 0;
    EXPECT_EQ(js.templateLiteral(&first), "a\t1\nb\t2");
    EXPECT_EQ(first, 2u);
    EXPECT_EQ(errorOf([] { content::TextFile::fromText("x.js", "no data").templateLiteral(nullptr); }).file(), "x.js");
}

TEST(TextFile, MissingAndCorruptFilesNameTheFile) {
    EXPECT_EQ(errorOf([] { content::TextFile::load("/nonexistent/Unihan_Readings.txt"); }).file(),
              "/nonexistent/Unihan_Readings.txt");
    // The process id in the name keeps test runs that go on at the same time from overwriting each
    // other's file.
    const std::string corrupt = ::testing::TempDir() + "/quillora-corrupt-" + std::to_string(::getpid()) + ".txt.bz2";
    FILE* f = std::fopen(corrupt.c_str(), "wb");
    // The text opens like a bzip2 header but no valid block follows, so the failure has to come
    // from the decompression and still carry the path.
    std::fputs("BZh9 this is not bzip2 data", f);
    std::fclose(f);
    EXPECT_EQ(errorOf([&] { content::TextFile::load(corrupt); }).file(), corrupt);
}

TEST(Unihan, ReadsTheFieldsTheContentUses) {
    const auto unihan = fixtureUnihan();
    const content::HanInfo* yi = unihan.find(U'一');
    // This check is fatal because the lines below dereference the pointer.
    ASSERT_NE(yi, nullptr);
    EXPECT_EQ(yi->totalStrokes, 1);
    EXPECT_EQ(yi->radicalStroke, "1.0");
    EXPECT_EQ(yi->standardIndex, 1);
    EXPECT_EQ(yi->definition, "one; a, an; alone");
    // The first kTotalStrokes value is the simplified-Chinese count.
    EXPECT_EQ(unihan.find(U'长')->totalStrokes, 4);
    // The apostrophe marks the simplified form of radical 120, and 8 is the number of strokes
    // besides the radical. CjkRadicals::radicalFor takes a string of this form.
    EXPECT_EQ(unihan.find(U'绿')->radicalStroke, "120'.8");
}

TEST(Unihan, OrdersReadingsMostCommonFirst) {
    const auto unihan = fixtureUnihan();
    using R = std::vector<std::string>;
    // Comparing whole vectors pins the order and also rules out extra readings. The parentheses
    // around R{...} stop the preprocessor from splitting the list at its commas into macro
    // arguments.
    EXPECT_EQ(content::Unihan::orderedReadings(*unihan.find(U'行')), (R{"xíng", "háng", "héng"}));
    EXPECT_EQ(content::Unihan::orderedReadings(*unihan.find(U'一')), (R{"yī", "yí", "yì"}));
    // A neutral-tone frequency entry is a weak form, not another reading.
    EXPECT_EQ(content::Unihan::orderedReadings(*unihan.find(U'字')), (R{"zì"}));
    // Only the historic dictionary knows this one.
    EXPECT_EQ(content::Unihan::orderedReadings(*unihan.find(U'㐀')), (R{"qiū"}));
}

TEST(Unihan, MalformedLinesNameFileAndLine) {
    struct Case {
        const char* text;
        size_t line;
    };
    // Comment lines and good lines count too: in the first two cases the bad line comes second, so
    // 2 is expected.
    const Case cases[] = {
        {"# comment\nU+4E00 kMandarin yī\n", 2},               // spaces, not tabs
        {"U+4E00\tkMandarin\tyī\nX+4E00\tkMandarin\tyī\n", 2}, // not a code point
        {"U+4E00\tkTotalStrokes\tone\n", 1},                   // used field, bad value
        {"U+4E00\tkHanyuPinlu\tyī32747\n", 1},
        {"U+4E00\tkXHC1983\t1351.020\n", 1}, // location without reading
    };
    for (const auto& c : cases) {
        // A fresh Unihan per case keeps lines accepted in one case from affecting the next.
        content::Unihan unihan;
        const auto e = errorOf([&] { unihan.addFile(content::TextFile::fromText("Unihan_Test.txt", c.text)); });
        EXPECT_EQ(e.file(), "Unihan_Test.txt") << c.text;
        EXPECT_EQ(e.line(), c.line) << c.text;
    }
}

TEST(CjkRadicals, GivesSimplifiedRadicalsAndRejectsBadLines) {
    std::string text = "# header\n";
    // Builds a full table of 214 radicals with made-up characters in the last column: n = 1 gives
    // "1; 2F00; 4E01" and n = 214 gives "214; 2FD5; 4ED6". That is why radical 1 is expected to be
    // U+4E01 below.
    for (int n = 1; n <= 214; ++n) {
        char line[64];
        std::snprintf(line, sizeof line, "%d; %04X; %04X\n", n, 0x2F00 + n - 1, 0x4E00 + n);
        text += line;
    }
    text += "120'; 2EB0; 7E9F\n168'; 2ED3; 957F\n";
    const content::CjkRadicals radicals(content::TextFile::fromText("CJKRadicals.txt", text));
    // The part before the dot is the key, apostrophe included: "120'" finds 7E9F (纟), not the
    // made-up character of plain 120.
    EXPECT_EQ(radicals.radicalFor("120'.8"), "纟");
    EXPECT_EQ(radicals.radicalFor("1.0"), content::Utf8::encode(0x4E01));
    // An unknown radical number gives an empty string, not an error.
    EXPECT_EQ(radicals.radicalFor("999.1"), "");

    const auto bad =
        errorOf([&] { content::CjkRadicals(content::TextFile::fromText("CJKRadicals.txt", text + "215; 2FD5\n")); });
    EXPECT_EQ(bad.line(), 218u);
    // This single line is well formed, so what is refused here is a table that does not cover the
    // radicals.
    const auto few =
        errorOf([] { content::CjkRadicals(content::TextFile::fromText("CJKRadicals.txt", "1; 2F00; 4E00\n")); });
    EXPECT_EQ(few.file(), "CJKRadicals.txt");
}

TEST(Cedict, ParsesEntriesAndIndexesWordsByCharacter) {
    content::Cedict cedict;
    // The last entry has seven characters but eight syllables, because "21" is read er shi yi. No
    // syllable can be paired with a character by position, which the check on 症 relies on.
    cedict.parse("# CC-CEDICT\n"
                 "銀行 银行 [yin2 hang2] /bank/\n"
                 "行人 行人 [xing2 ren2] /pedestrian/\n"
                 "綠色 绿色 [lu:4 se4] /green/\n"
                 "長城 长城 [Chang2 cheng2] /the Great Wall/\n"
                 "21三體綜合症 21三体综合症 [er4 shi2 yi1 san1 ti3 zong1 he2 zheng4] /Down's syndrome/\n",
                 "cedict.js", 10);
    // entriesFor returns positions in entries(), not the entries themselves.
    const auto& green = cedict.entries()[cedict.entriesFor("绿色").front()];
    // CC-CEDICT writes ü as "u:", and the parser turns it into "v", so "lu:4" becomes "lv4".
    EXPECT_EQ(green.syllables, (std::vector<std::string>{"lv4", "se4"}));
    EXPECT_FALSE(green.properNoun);
    // The capital in "Chang2" is what sets 长城 apart from the lower-case "lu:4 se4" of 绿色.
    EXPECT_TRUE(cedict.entries()[cedict.entriesFor("长城").front()].properNoun);
    EXPECT_EQ(cedict.wordsContaining("行").size(), 2u);
    // Headword and pinyin do not line up one to one: not indexed by character.
    EXPECT_TRUE(cedict.wordsContaining("症").empty());

    const auto e = errorOf([] {
        content::Cedict c;
        c.parse("# header\n行人 行人 xing2 ren2 /pedestrian/\n", "cedict.js", 30);
    });
    EXPECT_EQ(e.line(), 31u);
}

TEST(FrequencyList, RanksAndScalesCounts) {
    content::FrequencyList list;
    // The counts add up to 1000, so 一 with 300 comes to 300000 per million. The third column (12)
    // is accepted but does not enter that total.
    list.parse("的\t600\n一\t300\t12\n人\t100\n", "freq.js", 4);
    EXPECT_EQ(list.rank("的"), 1);
    EXPECT_EQ(list.rank("人"), 3);
    // Ranks start at 1, which leaves 0 to mean that the word is not in the list.
    EXPECT_EQ(list.rank("行"), 0);
    EXPECT_DOUBLE_EQ(list.perMillion("一"), 300.0 * 1e6 / 1000.0);
    const auto e = errorOf([] {
        content::FrequencyList l;
        l.parse("的\t600\n一\tmany\n", "freq.js", 4);
    });
    EXPECT_EQ(e.line(), 5u);
}

TEST(Explanations, KeepsTheFirstSenseWithoutItsNumber) {
    content::Explanations ex;
    ex.addJson(std::string(content::TextFile::load(kFixtures + "explanation.json").text()), kFixtures + "行.json");
    EXPECT_EQ(ex.firstSense("行人"), "在路上走的人。");
    EXPECT_EQ(ex.firstSense("行动"), "走路；走动。");
    EXPECT_EQ(ex.firstSense("行"), "");
    EXPECT_EQ(ex.wordsStartingWith("行").size(), 2u);

    const auto e = errorOf([] { content::Explanations().addJson("{\"a\":\"1.x\",\n\"b\": }", "b.json"); });
    EXPECT_EQ(e.file(), "b.json");
    EXPECT_EQ(e.line(), 2u);
}

TEST(Lexicon, SenseMarkersMatchWholeWordStarts) {
    struct Case {
        const char* sense;
        const char* marker;
        bool mentions;
    };
    // A marker has to begin where a word begins but may end inside one: "war" is found in "a
    // warship" but not in "awkward", and "die" is not found in "soldier". The marker "(Tw)" shows
    // that one may also start with a bracket.
    const Case cases[] = {
        {"awkward", "war", false}, {"war", "war", true},          {"a warship", "war", true},
        {"soldier", "die", false}, {"to die young", "die", true}, {"(Tw) bus", "(Tw)", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(content::Lexicon::senseMentions(c.sense, c.marker), c.mentions) << c.sense << " / " << c.marker;
    }
}

TEST(Utf8, DecodesOnlyWellFormedText) {
    EXPECT_EQ(content::Utf8::length("行人"), 2);
    // These are the first two of the three bytes of 行.
    EXPECT_EQ(content::Utf8::length("\xE8\xA1"), -1); // truncated
    // Two bytes are used here for U+0000, which UTF-8 encodes in one.
    EXPECT_EQ(content::Utf8::length("\xC0\x80"), -1); // overlong
    EXPECT_EQ(content::Utf8::characters("a绿").size(), 2u);
    EXPECT_EQ(content::Utf8::parseCodePoint("U+20000"), 0x20000u);
    // Zero is the failure value, so callers must test for it before using the result.
    EXPECT_EQ(content::Utf8::parseCodePoint("U+XYZ"), 0u);
}

} // namespace

namespace {

// Stroke data of a character whose radical strokes span the given x and y range.
std::string strokeJson(int minX, int maxX, int minY, int maxY) {
    // Two opposite corners are enough to fix a bounding box. radStrokes names stroke 0 alone, so
    // the second stroke at (500, 500) must not count: for 河, whose radical spans x 134 to 332, it
    // would stretch the box to 500.
    return "{\"strokes\": [\"M 0 0\", \"M 1 1\"], \"medians\": [[[" + std::to_string(minX) + ", " +
           std::to_string(minY) + "], [" + std::to_string(maxX) + ", " + std::to_string(maxY) +
           "]], [[500, 500]]], \"radStrokes\": [0]}";
}

TEST(RadicalBoxes, SideFormsFollowWhereTheRadicalIsWritten) {
    struct Case {
        const char* character;
        const char* number;
        const char* kangxi;
        int box[4]; // minX maxX minY maxY; all 0: no stroke data
        const char* taught;
    };
    // y grows upwards, so the 26 to 210 of 热 is a low strip. Position alone does not decide: 亻 in
    // 他 is 255 wide, while the 人 in 从, also on the left, is 389 wide and keeps its form.
    const Case cases[] = {
        {"河", "85", "水", {134, 332, 83, 791}, "氵"},
        {"泉", "85", "水", {200, 800, 0, 400}, "水"}, // 水 at the bottom keeps its form
        {"他", "9", "人", {83, 338, 46, 793}, "亻"},
        {"从", "9", "人", {54, 443, 45, 700}, "人"}, // a wide left 人 is not 亻
        {"热", "86", "火", {173, 853, 26, 210}, "灬"},
        {"灯", "86", "火", {107, 453, 79, 787}, "火"},
        {"别", "18", "刀", {602, 824, 25, 788}, "刂"},
        {"分", "18", "刀", {156, 646, 32, 435}, "刀"},
        {"这", "162", "辵", {0, 0, 0, 0}, "辶"}, // always the side form, stroke data or not
        {"那", "163", "邑", {566, 872, -44, 763}, "阝"},
        {"水", "85", "水", {0, 0, 0, 0}, "水"}, // the radical character itself
        {"河", "85", "水", {0, 0, 0, 0}, "水"}, // no stroke data: Unihan's form
    };
    for (const auto& c : cases) {
        content::RadicalBoxes boxes;
        // maxX serves as the flag because it is above zero in every row that has a box. minY would
        // not do, as it is 0 for 泉 and negative for 那.
        const bool hasData = c.box[1] != 0;
        if (hasData) {
            boxes.addJson(c.character, strokeJson(c.box[0], c.box[1], c.box[2], c.box[3]), "x.json");
        }
        // find is also called for characters that were never added, so taughtForm must cope with a
        // lookup that found nothing. 河 covers both paths: 氵 with its box, 水 without.
        EXPECT_EQ(content::RadicalBoxes::taughtForm(c.number, c.kangxi, c.character, boxes.find(c.character)), c.taught)
            << c.character;
    }
}

TEST(RadicalBoxes, MalformedStrokeDataNamesTheFile) {
    content::RadicalBoxes boxes;
    // In order: a radical stroke index beyond the single median, no medians at all, a point with
    // one coordinate, and JSON that breaks off.
    const char* bad[] = {"{\"medians\": [[[1, 2]]], \"radStrokes\": [3]}", "{\"strokes\": []}",
                         "{\"medians\": [[[1]]], \"radStrokes\": [0]}", "{"};
    for (const char* json : bad) {
        try {
            boxes.addJson("河", json, "河.json");
            ADD_FAILURE() << "accepted " << json;
        } catch (const content::ContentError& e) {
            EXPECT_EQ(e.file(), "河.json");
        }
    }
}

} // namespace

namespace {

TEST(Explanations, PresentsSensesAChildCanRead) {
    struct Case {
        const char* word;
        const char* sense;
        const char* shown; // "" = not shown
    };
    // Take 水准: the number ① is dropped, the text is cut before ②, and "。例：" goes in where the word
    // first appears, giving "地球各部分的水平面。例：水准线。". Only that first place is marked, so 毒辣手段 in the
    // row for 手段 gets no second "例：". "～" is replaced by the word itself, and the look-alike
    // strokes 丨 and ㄧ become "｜". A sense that merely points back to its own word, or holds
    // garbled text, comes back empty.
    const Case cases[] = {
        {"可爱", "令人喜爱孩子活泼～。", "令人喜爱孩子活泼可爱。"},
        {"痕迹", "①物体留下的印儿车轮的～丨白衬衣上有墨水～。", "物体留下的印儿车轮的痕迹｜白衬衣上有墨水痕迹。"},
        {"良好", "令人满意；好手术经过～ㄧ养成习惯。", "令人满意；好手术经过良好｜养成习惯。"},
        {"这个", "亦作\"这个\"。", ""},
        {"这里", "见\"这里\"。", ""},
        {"这样", "这样。", ""},
        {"猫头鹰", "鸟纲，鸱慰颇窭嗟耐ǔ啤Ｍ凡靠泶笏泼", ""},
        {"擅长", "在某方面有特长擅长油┗｜玩电脑游戏", ""},
        {"行人", "在路上走的人。", "在路上走的人。"},
        {"恋爱", "①男女互相爱慕。②男女互相爱慕的行动表现。", "男女互相爱慕。"},
        // The definition and its examples run together: the first example
        // starting with the word, or after a closing bracket, is marked.
        {"行动", "①走路；走动行动不便｜可以行动了，别误了时间。②指为某种目的而进行的有意识的活动",
         "走路；走动。例：行动不便｜可以行动了，别误了时间。"},
        {"手段", "①做事的方法手段强硬｜毒辣手段。特指不正当的方法耍手段。②本事",
         "做事的方法。例：手段强硬｜毒辣手段。特指不正当的方法耍手段。"},
        {"花哨", "①颜色鲜艳多彩（指装饰）穿着过于～。②花样多", "颜色鲜艳多彩（指装饰）。例：穿着过于花哨。"},
        {"水准", "①地球各部分的水平面水准线。②犹水平", "地球各部分的水平面。例：水准线。"},
        // Left as they are: the definition is a sentence already, the word
        // only ends an example, only quoted or bracketed, or nothing would
        // be left of the definition.
        {"学名", "①科学上的专门名称。如砒霜的学名叫三氧化二砷”。", "科学上的专门名称。如砒霜的学名叫三氧化二砷”。"},
        {"花边", "①（～儿）带花纹的边缘瓶口上有一道蓝色的～。", "（花边儿）带花纹的边缘瓶口上有一道蓝色的花边。"},
        {"大方", "①古时认为天圆地方，故以大方”指大地", "古时认为天圆地方，故以大方”指大地"},
        {"大凡", "①概要文章之大凡。", "概要文章之大凡。"},
        {"行走", "行路;走动。", "行路;走动。"},
        // The example began before the word ("令人钦佩"): no "例：" inside it.
        {"钦佩", "①尊敬佩服令人～的高尚品质。", "尊敬佩服令人钦佩的高尚品质。"},
        {"好", "好好学习", "好好学习"},
    };
    for (const auto& c : cases) {
        // An empty result means that there is nothing to show, so callers have to check for it.
        EXPECT_EQ(content::Explanations::presentable(c.word, c.sense), c.shown) << c.word;
    }
}

} // namespace
