// Our own children's sources (package/lexicon/): the vocabulary, the unfit
// topics, readings, radicals and definitions, read from small fixtures;
// a malformed line is named, never skipped.

#include "tools/contentlib/ChildLexicon.h"
#include "tools/contentlib/ContentError.h"

#include <gtest/gtest.h>

namespace {

std::map<std::string, std::string> fixture() {
    return {
        {"words/animals.txt", "# 动物\n青蛙 1\n小鸟 1 # a comment\n"},
        {"words/nature.txt", "太阳 1\n小鸟 2\n"},
        {"unfit-topics.txt", "war = war\nwar.zh = 战争\nharmless = warm\n"},
        {"adult-register.txt", "burial = to inter\nburial.zh = 葬\n"},
        {"basics.txt", "一 二\n三三\n"},
        {"radicals.txt", "琴 王\n"},
        {"readings.txt", "一 yī -yí -yì\n得 dé +de\n头发 = tóu fà\n"},
        {"definitions/b01.txt", "日 rì | 天上的太阳〔日出、日落〕 | 白天〔日夜〕\n"},
        {"card-words.txt", "和 | 我和你 和好 -和蔼 # a first-grader's 和\n"},
    };
}

TEST(ChildLexicon, ReadsEveryFileOfTheFolder) {
    const auto lex = content::ChildLexicon::fromTexts(fixture());
    ASSERT_EQ(lex.words().size(), 4u);
    EXPECT_EQ(lex.themes(), (std::vector<std::string>{"animals", "nature"}));
    // A word listed under two themes keeps the first one.
    ASSERT_NE(lex.find("小鸟"), nullptr);
    EXPECT_EQ(lex.find("小鸟")->theme, "animals");
    EXPECT_EQ(lex.find("小鸟")->grade, 1);
    ASSERT_EQ(lex.wordsWith("小").size(), 1u);
    EXPECT_EQ(lex.basics(), (std::vector<std::string>{"一", "二", "三"}));
    EXPECT_EQ(lex.radicalOverride("琴"), "王");
    EXPECT_EQ(lex.radicalOverride("日"), "");
    ASSERT_NE(lex.readingNote("一"), nullptr);
    EXPECT_EQ(lex.readingNote("一")->teach, "yī");
    EXPECT_EQ(lex.readingNote("一")->notReadings, (std::vector<std::string>{"yí", "yì"}));
    ASSERT_NE(lex.readingNote("得"), nullptr);
    EXPECT_EQ(lex.readingNote("得")->teach, "dé");
    EXPECT_EQ(lex.readingNote("得")->alsoReadings, std::vector<std::string>{"de"});
    ASSERT_NE(lex.wordReading("头发"), nullptr);
    EXPECT_EQ((*lex.wordReading("头发"))[1], "fà");
    const auto defs = lex.definitionsOf("日");
    ASSERT_EQ(defs.size(), 1u);
    ASSERT_EQ(defs[0]->senses.size(), 2u);
    EXPECT_EQ(defs[0]->senses[0].text, "天上的太阳");
    EXPECT_EQ(defs[0]->senses[0].example, "日出、日落");
    EXPECT_TRUE(lex.fitness().unfitSense("a war"));
    EXPECT_FALSE(lex.fitness().unfitSense("warm")); // a longer word is no war
    EXPECT_TRUE(lex.fitness().unfitChinese("一场战争"));
    EXPECT_EQ(lex.adultRegister().chineseMarker("埋葬", "埋"), "葬");
    EXPECT_EQ(lex.adultRegister().senseMarker("to inter"), "to inter");
    ASSERT_NE(lex.cardWords("和"), nullptr);
    EXPECT_EQ(*lex.cardWords("和"), (std::vector<std::string>{"我和你", "和好"}));
    EXPECT_EQ(lex.cardWords("日"), nullptr);
    EXPECT_TRUE(lex.wordDropped("和", "和蔼"));
    EXPECT_FALSE(lex.wordDropped("和", "和好"));
    EXPECT_FALSE(lex.wordDropped("日", "和蔼"));
}

TEST(ChildLexicon, AMalformedLineIsNamedByFileAndLine) {
    struct Case {
        const char* file;
        const char* text;
        size_t line;
    };
    const Case cases[] = {
        {"words/animals.txt", "青蛙 1\n小鸟 7\n", 2}, // grade out of range
        {"words/animals.txt", "蛙 1\n", 1},           // one character is no word
        {"words/animals.txt", "青蛙\n", 1},           // no grade
        {"unfit-topics.txt", "war = war\nwar.zh = 战争\nnothing\n", 3},
        {"adult-register.txt", "burial = to inter\nburial.zh =\n", 2}, // a register without markers
        {"readings.txt", "一 yi9\n", 1},                               // not a reading
        {"readings.txt", "得 dé +de9\n", 1},                           // not a reading of its own
        {"readings.txt", "头发 = tóu\n", 1},                           // one reading for two characters
        {"radicals.txt", "琴 王王\n", 1},
        {"definitions/b01.txt", "日 rì | 天上的太阳\n", 1},                            // no example
        {"definitions/b01.txt", "日 rì\n", 1},                                         // no sense
        {"definitions/b01.txt", "日 rì | 甲〔a〕 | 乙〔b〕 | 丙〔c〕 | 丁〔d〕\n", 1}, // four senses
        {"definitions/b01.txt", "日 rì | 甲〔a〕\n日 rì | 乙〔b〕\n", 2},              // defined twice
        {"stroke-dots.txt", "禾 秀\n木 朵 秀\n", 2},                                   // listed twice
        {"stroke-dots.txt", "禾\n", 1},                                                // no character
        {"stroke-dots.txt", "禾 秀季\n", 1},
        {"stroke-hooks.txt", "欠 次\n欠 吹 次\n", 2},   // listed twice
        {"stroke-reorders.txt", "# 盖\n盖 1 2 4\n", 2}, // 3 missing
        {"stroke-reorders.txt", "盖 1 2 2\n", 1},       // a stroke twice
        {"stroke-reorders.txt", "盖 0 1 2\n", 1},       // numbers count from 1
        {"stroke-reorders.txt", "盖 2 x 1\n", 1},
        {"stroke-reorders.txt", "盖 1\n", 1}, // nothing to reorder
        {"stroke-reorders.txt", "盖寝 2 1\n", 1},
        {"stroke-reorders.txt", "盖 2 1\n盖 1 2\n", 2},
        {"card-words.txt", "和 | 和好\n", 1},                        // one word is no line
        {"card-words.txt", "和 我和你 和好\n", 1},                   // no bar
        {"card-words.txt", "和 | 我和你 平安\n", 1},                 // a word without its character
        {"card-words.txt", "和 | 我和你 和\n", 1},                   // a word of one character
        {"card-words.txt", "和 | 我和你 -和蔼\n", 1},                // a dropped word is not shown: one word left
        {"card-words.txt", "和 | 我和你 和好 -平安\n", 1},           // a dropped word without its character
        {"card-words.txt", "和 | 我和你 和好\n和 | 和气 和好\n", 2}, // a second line
    };
    for (const auto& c : cases) {
        auto files = fixture();
        files[c.file] = c.text;
        try {
            content::ChildLexicon::fromTexts(files);
            ADD_FAILURE() << "accepted " << c.file << ": " << c.text;
        } catch (const content::ContentError& e) {
            EXPECT_EQ(e.file(), c.file) << e.what();
            EXPECT_EQ(e.line(), c.line) << e.what();
        }
    }
}

TEST(ChildLexicon, StrokeReordersPutEveryPerStrokeListInWritingOrder) {
    auto files = fixture();
    files["stroke-reorders.txt"] = "盖 1 3 2 # the 竖 before the long 横\n";
    const auto lex = content::ChildLexicon::fromTexts(files);
    std::vector<std::string> strokes = {"点", "横", "竖"};
    lex.strokeReorders().apply("盖", strokes);
    EXPECT_EQ(strokes, (std::vector<std::string>{"点", "竖", "横"}));
    std::vector<int> untouched = {1, 2};
    lex.strokeReorders().apply("寝", untouched);
    EXPECT_EQ(untouched, (std::vector<int>{1, 2}));
    // Data that gained or lost a stroke no longer fit the row: the build stops, naming both.
    std::vector<int> changed = {1, 2, 3, 4};
    try {
        lex.strokeReorders().apply("盖", changed);
        ADD_FAILURE() << "applied a three-stroke order to four strokes";
    } catch (const content::ContentError& e) {
        EXPECT_EQ(e.file(), "stroke-reorders.txt");
        EXPECT_NE(std::string(e.what()).find("4 strokes"), std::string::npos) << e.what();
    }
    EXPECT_EQ(changed, (std::vector<int>{1, 2, 3, 4}));
}

TEST(ChildLexicon, AListedPartTurnsItsStrokeIntoTheStandardOne) {
    auto files = fixture();
    files["stroke-dots.txt"] = "禾 秀 透 # 禾 on top\n木 朵\n次 姿\n";
    files["stroke-hooks.txt"] = "欠 吹 姿\n";
    const auto lex = content::ChildLexicon::fromTexts(files);
    using Names = std::vector<std::string>;
    const struct {
        const char* character;
        Names shown, expected;
    } cases[] = {
        {"秀", {"撇", "横", "竖", "撇", "捺", "横折折折钩", "撇"}, {"撇", "横", "竖", "撇", "点", "横折折折钩", "撇"}},
        // 辶's own 捺 stays.
        {"透",
         {"撇", "横", "竖", "撇", "捺", "撇", "点", "横折折撇", "捺"},
         {"撇", "横", "竖", "撇", "点", "撇", "点", "横折折撇", "捺"}},
        {"果", {"竖", "横折", "横", "横", "横", "竖", "撇", "捺"}, {"竖", "横折", "横", "横", "横", "竖", "撇", "捺"}},
        {"朵", {}, {}}, // no names from the data: nothing to turn
        {"吹", {"竖", "横折", "横", "撇", "横撇", "撇", "捺"}, {"竖", "横折", "横", "撇", "横钩", "撇", "捺"}},
        // Listed in both files: each turns its own stroke.
        {"姿",
         {"点", "提", "撇", "横撇", "撇", "捺", "撇点", "撇", "横"},
         {"点", "提", "撇", "横钩", "撇", "点", "撇点", "撇", "横"}},
    };
    for (const auto& c : cases) {
        Names names = c.shown;
        lex.turnPartStrokes(c.character, names);
        EXPECT_EQ(names, c.expected) << c.character;
    }
    Names noFall = {"撇", "横折弯", "横", "竖", "撇", "点"};
    EXPECT_THROW(lex.turnPartStrokes("朵", noFall), content::ContentError);
    try {
        Names noHook = {"竖", "横折", "横", "撇", "横钩", "撇", "捺"};
        lex.turnPartStrokes("吹", noHook);
        ADD_FAILURE() << "turned a 横撇 that is not there";
    } catch (const content::ContentError& e) {
        EXPECT_EQ(e.file(), "stroke-hooks.txt");
    }
}

TEST(ChildLexicon, AMissingFileIsNamed) {
    auto files = fixture();
    files.erase("basics.txt");
    try {
        content::ChildLexicon::fromTexts(files);
        ADD_FAILURE() << "accepted a lexicon without basics";
    } catch (const content::ContentError& e) {
        EXPECT_EQ(e.file(), "basics.txt");
    }
}

TEST(AdultRegister, MarksAWordByItsCharactersOrSensesButNeverACharactersOwnWords) {
    const content::AdultRegister adult({"to bury (the dead", "bank account", "share (in a"}, {"葬", "股份", "朝廷"});
    const struct {
        const char* word;
        const char* character;
        const char* marker;
    } cases[] = {
        {"埋葬", "埋", "葬"},   // a marked character in another character's word
        {"埋葬", "葬", ""},     // the words of 葬 itself: it has no other
        {"股份", "股", "股份"}, // a marked word is marked under each of its characters
        {"股份", "份", "股份"}, {"朝廷", "朝", "朝廷"}, {"朝霞", "朝", ""}, {"埋头", "埋", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(adult.chineseMarker(c.word, c.character), c.marker) << c.word << " under " << c.character;
    }
    EXPECT_EQ(adult.senseMarker("Bank Account"), "bank account");
    EXPECT_EQ(adult.senseMarker("a share (in a company)"), "share (in a");
    EXPECT_EQ(adult.senseMarker("to share"), "");
    EXPECT_TRUE(adult.marksCharacter("葬"));
    EXPECT_FALSE(adult.marksCharacter("埋"));
}

} // namespace
