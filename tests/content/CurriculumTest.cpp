// The curriculum rules file, the lesson cutting and the catalogue's flat keys.

#include "tools/curriculum/Curriculum.h"
#include "tools/contentlib/ChildLexicon.h"
#include "tools/contentlib/ContentError.h"
#include "tools/contentlib/FlatPlist.h"
#include "tools/contentlib/TextFile.h"
#include "tools/curriculum/CurriculumBuilder.h"
#include "tools/curriculum/CurriculumRules.h"
#include "tools/curriculum/LessonPlan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <numeric>
#include <unistd.h>

namespace {

// The small test rules, not the ones the catalogue is built with. Tests that need the real rules
// load them from package/curriculum instead.
const std::string kRules = std::string(QUILLORA_TEST_DATA_DIR) + "/fixtures/rules.txt";

// Gives each test its own copy of the text, which it can edit without changing the file or
// disturbing other tests.
std::string fixtureText() {
    return std::string(content::TextFile::load(kRules).text());
}

TEST(CurriculumRules, ReadsTheFixture) {
    const auto rules = content::CurriculumRules::parse(content::TextFile::load(kRules));
    ASSERT_EQ(rules.books.size(), 2u);
    EXPECT_EQ(rules.books[1].recognise, 14);
    EXPECT_EQ(rules.books[1].write, 12);
    // The three numbers of a lesson size are minimum, maximum and preferred, in that order.
    EXPECT_EQ(rules.recogniseLesson.preferred, 6);
    EXPECT_EQ(rules.wordsSeparator, " ");
    EXPECT_EQ(rules.themeOrder, (std::vector<std::string>{"numbers", "nature"}));
    EXPECT_EQ(rules.themedBooks, 1);
    EXPECT_TRUE(rules.lessonTitles.empty());
    // The fixture has no fixed titles, so a row is added in memory. "title 2.3" means book 2,
    // lesson 3, and becomes the key {2, 3}.
    std::string text = fixtureText() + "\ntitle 2.3 = 动物\n";
    const auto titled = content::CurriculumRules::parse(content::TextFile::fromText("rules.txt", text));
    ASSERT_EQ(titled.lessonTitles.size(), 1u);
    EXPECT_EQ(titled.lessonTitles.at({2, 3}), "动物");
}

TEST(CurriculumRules, BadRulesNameTheLineOrTheProblem) {
    struct Case {
        std::string from, to;
        size_t line; // 0: about the whole file
    };
    const Case cases[] = {
        {"book 2 = 14 12", "book 2 = 14 12\nbook.3 = 1 1", 12}, // unknown key
        {"lesson.write = 3 6 4", "lesson.write = 6 3 4", 13},   // minimum above preferred
        {"order.child_grade_weight = 0.5", "order.child_grade_weight = much", 6},
        {"book 2 = 14 12", "book 2 = 14 30", 0},               // writes more than recognised
        {"book 2 = 14 12", "book 3 = 14 12", 0},               // gap in the numbering
        {"candidates.total = 30", "candidates.total = 31", 0}, // books do not add up
        {"title.format = 第{n}课 {word}", "title.format = 第{n}课", 22},
        {"words.separator = \" \"\n", "", 0},                       // missing key
        {"book 2 = 14 12", "book 2 = 14 12\ntitle 2.x = 动物", 12}, // no lesson number
        {"book 2 = 14 12", "book 2 = 14 12\ntitle 0.1 = 动物", 12}, // books count from 1
        {"book 2 = 14 12", "book 2 = 14 12\ntitle 2.1 =", 12},      // no title
    };
    for (const auto& c : cases) {
        std::string text = fixtureText();
        const size_t at = text.find(c.from);
        // Stops the test if the fixture no longer holds the text to be replaced; otherwise the
        // unchanged rules would be parsed and the case would prove nothing.
        ASSERT_NE(at, std::string::npos) << c.from;
        text.replace(at, c.from.size(), c.to);
        try {
            content::CurriculumRules::parse(content::TextFile::fromText("rules.txt", text));
            ADD_FAILURE() << "accepted: " << c.to;
        } catch (const content::ContentError& e) {
            EXPECT_EQ(e.file(), "rules.txt");
            EXPECT_EQ(e.line(), c.line) << e.what();
        }
    }
}

TEST(CurriculumBuilder, CutsTablesIntoEvenLessonsWithinBounds) {
    struct Case {
        int n;
        content::LessonSize size;
        std::vector<int> expected;
    };
    // Sizes are given as minimum, maximum, preferred. 280 at the preferred 14 makes exactly 20
    // lessons; 17 at the preferred 8 makes two, and the odd character goes to the first. An empty
    // result means the count cannot be cut within the bounds.
    const Case cases[] = {
        {280, {10, 16, 14}, std::vector<int>(20, 14)},
        {16, {6, 10, 8}, {8, 8}},
        {17, {6, 10, 8}, {9, 8}},
        {6, {6, 10, 8}, {6}},
        {5, {6, 10, 8}, {}},  // smaller than one lesson
        {11, {6, 10, 8}, {}}, // one lesson too big, two too small
        {0, {6, 10, 8}, {}},
        {21, {10, 10, 10}, {}}, // 21 cannot be cut into lessons of exactly 10
    };
    for (const auto& c : cases) {
        EXPECT_EQ(content::CurriculumBuilder::lessonSizes(c.n, c.size), c.expected) << c.n;
    }
    // From 12 on (two lessons of 6) every count can be cut.
    for (int n = 12; n < 400; ++n) {
        // With 6 to 10 characters a lesson, two lessons hold 12 to 20, three hold 18 to 30, four
        // 24 to 40. These ranges overlap from two lessons on, which is why no count in the loop
        // may come back empty.
        const auto sizes = content::CurriculumBuilder::lessonSizes(n, {6, 10, 8});
        ASSERT_FALSE(sizes.empty()) << n;
        // Bounds alone would not notice a lost character, so the sizes must also add up to the
        // whole table.
        EXPECT_EQ(std::accumulate(sizes.begin(), sizes.end(), 0), n);
        for (int s : sizes) {
            EXPECT_GE(s, 6) << n;
            EXPECT_LE(s, 10) << n;
        }
    }
}

TEST(CurriculumBuilder, ATitleNamesSomethingNeverASmallWordOrAFragment) {
    // The rules the catalogue is really built with, over a small vocabulary.
    const auto rules = content::CurriculumRules::parse(
        content::TextFile::load(std::string(QUILLORA_SOURCE_DIR) + "/package/curriculum/rules.txt"));
    // function.txt gives the theme of small words that the rules keep out of titles. The basics,
    // topics and register hold just enough to be read, while radicals and readings are present but
    // empty. Definitions and card words are left out, which the lexicon accepts.
    const auto child = content::ChildLexicon::fromTexts({
        {"words/function.txt", "是的 1\n我们 1\n东西 1\n"},
        {"words/feelings.txt", "累了 1\n开心 1\n"},
        {"unfit-topics.txt", "war = war\nwar.zh = 战争\n"},
        {"adult-register.txt", "burial = to inter\nburial.zh = 葬\n"},
        {"basics.txt", "一\n"},
        {"radicals.txt", ""},
        {"readings.txt", ""},
    });
    // The words try separate reasons for refusal: the theme (东西), the last character (累了, though
    // it is listed under feelings) and being made of function characters alone (可以). 帐篷 is in none
    // of the lists above and still counts, so a title need not come from the vocabulary.
    const struct {
        const char* word;
        bool meaningful;
    } cases[] = {
        {"是的", false},                  // a reply, and of the small words of speech
        {"我们", false},                  // a small word of speech, though it ends in no particle
        {"东西", false},                  // a noun, but listed with the small words: their whole theme names no lesson
        {"累了", false},                  // a sentence's fragment: ends in a particle
        {"好吗", false}, {"可以", false}, // only function characters
        {"因为", false}, {"所以", false}, {"一个", false}, {"开心", true},
        {"帐篷", true},  {"熄灭", true},  {"马蹄", true},  {"一百", true}, // a number is something
        {"可爱", true},                                                    // one function character is not all of them
    };
    for (const auto& c : cases) {
        // Because the real rules are used, an edit to their function characters, particles or
        // themes can change these results.
        EXPECT_EQ(content::CurriculumBuilder::meaningfulTitle(c.word, rules, child), c.meaningful) << c.word;
    }
}

// The reading is made from the character, "py火" for 火, so a value filed under the wrong card can
// be told apart. The other fields are the same for every card.
content::CatalogueLesson lesson(const std::string& title, const std::vector<std::string>& chars) {
    content::CatalogueLesson l;
    l.title = title;
    for (const auto& c : chars) {
        l.characters.push_back({c, "py" + c, "bs", 3, "ci"});
    }
    return l;
}

TEST(Curriculum, WritesTheFlatKeysWithoutLeadingZeros) {
    content::CatalogueBook book1;
    // Ten lessons are needed to reach a two-digit number, where a padded key such as 01 would
    // differ from the plain one.
    for (int i = 1; i <= 10; ++i) {
        book1.recognise.push_back(lesson("第" + std::to_string(i) + "课", {"一", "二"}));
    }
    book1.write.push_back(lesson("写", {"一"}));
    content::CatalogueBook book2;
    book2.recognise.push_back(lesson("山", {"山"}));
    book2.write.push_back(lesson("水", {"水", "火"}));
    // The recognise lists go to the szb keys and the write lists to xzb. The four tables make 121,
    // 8, 8 and 13 entries, 150 in all, and the total at the end would also catch a stray key.
    const auto plist = content::Curriculum::toPlist({book1, book2});

    EXPECT_EQ(plist.integer("b1_szb_catalog_num"), 10);
    EXPECT_EQ(plist.integer("b1_xzb_catalog_num"), 1);
    EXPECT_EQ(plist.integer("b1_szb_catalog_10_num"), 2);
    EXPECT_EQ(plist.text("b1_szb_catalog_10_name"), "第10课");
    EXPECT_EQ(plist.text("b1_szb_cn_10_2"), "二");
    // Read as book 2, write table, lesson 1, second character. All numbers in a key count from 1.
    EXPECT_EQ(plist.text("b2_xzb_cn_1_2"), "火");
    EXPECT_EQ(plist.text("b2_xzb_py_1_2"), "py火");
    // The stroke count is given as the number 3 but stored as text, unlike the lesson and
    // character counts, which are integers.
    EXPECT_EQ(plist.text("b2_xzb_bh_1_2"), "3");
    EXPECT_FALSE(plist.has("b1_szb_cn_01_1"));
    // 2 tables x (count + per lesson: count, name + 5 per character).
    EXPECT_EQ(plist.entries().size(), 1u + 10 * (2 + 2 * 5) + 1 + (2 + 5) + 1 + (2 + 5) + 1 + (2 + 2 * 5));
}

TEST(FlatPlist, SavesAndLoadsTextThatNeedsEscaping) {
    content::FlatPlist plist;
    // Holds angle brackets, an ampersand and quotes, which would break the XML or come back
    // changed if saving and loading did not agree on escaping.
    plist.setText("b1_szb_ci_1_1", "大<小> & \"多\"");
    plist.setInteger("b1_szb_catalog_num", 12);
    // The process id keeps test processes that run at the same time from writing to the same file.
    const std::string path =
        ::testing::TempDir() + "/quillora-books-roundtrip-" + std::to_string(::getpid()) + ".plist";
    // "dict" is the key under which the entries lie inside the plist, so load must be given the
    // same name as save.
    plist.save(path, "dict");
    const auto back = content::FlatPlist::load(path, "dict");
    EXPECT_EQ(back.text("b1_szb_ci_1_1"), "大<小> & \"多\"");
    EXPECT_EQ(back.integer("b1_szb_catalog_num"), 12);
    EXPECT_EQ(back.entries().size(), 2u);
}

TEST(FlatPlist, RejectsFilesOfAnotherShape) {
    const std::string path = ::testing::TempDir() + "/quillora-books-bad-" + std::to_string(::getpid()) + ".plist";
    // In turn: no XML, entries under another key than the one asked for, an integer that is no
    // number, and a value type the flat catalogue does not have.
    const char* bad[] = {
        "not xml at all <",
        "<plist><dict><key>other</key><dict/></dict></plist>",
        "<plist><dict><key>dict</key><dict><key>a</key><integer>x1</integer></dict></dict></plist>",
        "<plist><dict><key>dict</key><dict><key>a</key><array/></dict></dict></plist>",
    };
    for (const char* text : bad) {
        // The unnamed stream is closed at the end of this statement, so the text is on disk before
        // load reads it. Opening it again empties the file for the next case.
        std::ofstream(path) << text;
        try {
            content::FlatPlist::load(path, "dict");
            ADD_FAILURE() << "accepted: " << text;
        } catch (const content::ContentError& e) {
            EXPECT_EQ(e.file(), path);
        }
    }
}

} // namespace

namespace {

// Parses a plan from memory; the file name serves only for error messages.
content::LessonPlan planOf(const std::string& text) {
    return content::LessonPlan::parse(content::TextFile::fromText("first-year.txt", text));
}

TEST(LessonPlan, ReadsBooksLessonsAndTheirTwoTables) {
    // A lesson row is title, characters to recognise, characters to write. 天 is recognised in
    // lesson 1 but written only in lesson 2, which is allowed: writing may come later than
    // recognising, not before.
    const auto plan = planOf("# the first lessons\n[book 1]\n天地人 | 天地人 | 人\n数一数 | 一二 | 一二天\n"
                             "[book 2]\n春天 | 春 | 春\n");
    ASSERT_EQ(plan.books().size(), 2u);
    ASSERT_EQ(plan.books()[0].size(), 2u);
    EXPECT_EQ(plan.books()[0][0].title, "天地人");
    EXPECT_EQ(plan.books()[0][1].recognise, (std::vector<std::string>{"一", "二"}));
    EXPECT_EQ(plan.books()[0][1].write, (std::vector<std::string>{"一", "二", "天"}));
    // Each character is listed once, in the order it is first taught, although 天 and others stand
    // in both tables.
    EXPECT_EQ(plan.characters(), (std::vector<std::string>{"天", "地", "人", "一", "二", "春"}));
    EXPECT_TRUE(plan.plans("春"));
    EXPECT_FALSE(plan.plans("秋"));
}

TEST(LessonPlan, AMalformedPlanIsNamedByLine) {
    const struct {
        const char* text;
        size_t line;
    } cases[] = {
        {"天地人 | 天地人 | 人\n", 1},                     // a lesson before any book
        {"[book 2]\n", 1},                                 // books are numbered from 1
        {"[book 1]\n天地人 | 天地人\n", 2},                // no write field
        {"[book 1]\n | 天地人 | 人\n", 2},                 // no title
        {"[book 1]\n天地人 | 天a人 | 人\n", 2},            // not a Han character
        {"[book 1]\n天地 | 天地 | \n人 | 人天 | \n", 3},   // taught twice
        {"[book 1]\n天地 | 天地 | 人\n", 2},               // written before it is recognised
        {"[book 1]\n天地 | 天地 | 天\n人 | 人 | 天\n", 3}, // written twice
    };
    for (const auto& c : cases) {
        try {
            planOf(c.text);
            ADD_FAILURE() << c.text;
        } catch (const content::ContentError& e) {
            // Only the line is compared, so the wording of the messages can change freely.
            EXPECT_EQ(e.line(), c.line) << c.text << e.what();
        }
    }
}

} // namespace

namespace {

TEST(CurriculumRules, ReadsRadicalFamiliesAndThemeTitles) {
    // Reads the real rules, so the expected titles below must follow any edit to that file.
    const auto rules = content::CurriculumRules::parse(
        content::TextFile::load(std::string(QUILLORA_SOURCE_DIR) + "/package/curriculum/rules.txt"));
    ASSERT_FALSE(rules.radicalThemes.empty());
    // Compares only the first radical of each family, and the result is used without a check for
    // the end. 氵 must therefore remain the first radical of its family in the rules.
    const auto& water = *std::find_if(rules.radicalThemes.begin(), rules.radicalThemes.end(),
                                      [](const content::RadicalTheme& t) { return t.radicals[0] == "氵"; });
    // The order of titles matters here: 河水 has to be the first one listed for the family.
    EXPECT_EQ(water.titles.front(), "河水");
    for (const auto& theme : rules.radicalThemes) {
        for (const auto& title : theme.titles) {
            EXPECT_FALSE(title.empty()) << theme.radicals[0];
        }
    }
    // Asserted first because at() throws on a missing theme, which would hide the plain reason for
    // the failure.
    ASSERT_TRUE(rules.themeTitles.count("numbers"));
    EXPECT_EQ(rules.themeTitles.at("numbers").front(), "算一算");
    EXPECT_FALSE(rules.titleMixed.empty());
}

} // namespace
