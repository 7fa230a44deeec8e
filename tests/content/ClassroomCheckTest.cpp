// The classroom check over small hand-made catalogues: each kind of fault a
// teacher strikes (an unfit word in a title, a word line, a definition, an
// example or the dictionary's words; a definition that only repeats a word;
// a reading shown without a definition or words; a title read otherwise than
// its card; two tables titled differently; a failing spot-check row) is
// found, and a sound lesson gives no finding of those kinds.

#include "tools/quillora-content/ClassroomCheck.h"
#include "tools/contentlib/ContentError.h"
#include "tools/contentlib/FlatPlist.h"

#include <gtest/gtest.h>

namespace {

using content::ClassroomCheck;
using content::ClassroomFigures;
using content::FlatPlist;
using content::ShownRow;
using content::StrikeList;

// The list is parsed on first use and then shared by all tests here. It carries the three kinds of
// entry: plain terms, a term allowed with "+", and one struck only as a whole word with "=".
// Changing an entry affects the topic and term expectations further down.
const StrikeList& strikes() {
    static const StrikeList list = StrikeList::parse("[violence and war]\n爆炸 子弹\n"
                                                     "[drink and gambling]\n喝酒 赌博 +打赌\n"
                                                     "[politics and party words]\n=党\n",
                                                     "fixture");
    return list;
}

struct Card {
    // The pointers are borrowed, so the strings behind them must live until lesson() has returned.
    // The words are one space-separated line, as in the catalogue.
    const char *character, *reading, *words;
};

// Builds book 1 with a single lesson whose cards stand in both tables, szb and xzb. A fault in the
// title therefore turns up twice. The title gets the prefix "第1课 " here, while writeTitle replaces
// the xzb title as it stands and must bring its own prefix.
FlatPlist lesson(const std::string& title, const std::vector<Card>& cards, const std::string& writeTitle = "") {
    FlatPlist plist;
    for (const char* table : {"szb", "xzb"}) {
        const std::string p = std::string("b1_") + table;
        plist.setInteger(p + "_catalog_num", 1);
        plist.setInteger(p + "_catalog_1_num", static_cast<long long>(cards.size()));
        plist.setText(p + "_catalog_1_name",
                      std::string(table) == "xzb" && !writeTitle.empty() ? writeTitle : "第1课 " + title);
        for (size_t f = 0; f < cards.size(); ++f) {
            // Lesson and card numbers count from 1, so the second card's character is stored under
            // b1_szb_cn_1_2.
            const std::string at = "_1_" + std::to_string(f + 1);
            plist.setText(p + "_cn" + at, cards[f].character);
            plist.setText(p + "_py" + at, cards[f].reading);
            plist.setText(p + "_ci" + at, cards[f].words);
        }
    }
    return plist;
}

// The rows map a character to its dictionary text. The figures come back by value, so they outlive
// the temporary check.
ClassroomFigures run(const FlatPlist& plist, std::map<std::string, std::string> rows) {
    return ClassroomCheck(plist, std::move(rows), strikes()).run();
}

// The sound row against which the faulty ones are set: its one reading has a definition, examples
// and words, and the definition is neither 火光 nor 大火. Several tests rely on it giving no finding.
const char* kSoundHuo = "读音：huǒ<br>释义：东西烧起来时发出的光和热。例：火光、大火。<br>huǒ 组词：火光、大火";

TEST(StrikeList, ReadsTopicsWholeWordsAndAllowedWords) {
    // inText looks inside a longer text and gives back the entry with its topic, so 喝酒 is found in
    // the middle of the sentence.
    EXPECT_EQ(strikes().inText("他们在喝酒")->topic, "drink and gambling");
    EXPECT_FALSE(strikes().inText("我们打赌"));
    EXPECT_FALSE(strikes().inText("入党的党")); // struck only as a whole word
    EXPECT_EQ(strikes().inWord("党")->term, "党");
    EXPECT_FALSE(strikes().inWord("大火"));
    // A term before any topic, a topic without its closing bracket, a "=" with no word after it,
    // and a list that holds no entry at all must each be refused.
    for (const char* bad : {"爆炸\n", "[war\n爆炸\n", "[war]\n=\n", "# only a comment\n"}) {
        EXPECT_THROW(StrikeList::parse(bad, "fixture"), content::ContentError) << bad;
    }
}

TEST(ShownRowParse, TakesReadingsSensesExamplesAndWordsApart) {
    // Covers both layouts of a definition: numbered senses under fā and a single unnumbered one
    // under fà. Senses are kept in one flat list, so index 2 is the first sense of fà.
    const ShownRow row = ShownRow::parse("读音：fā、fà<br>结构：独体结构<br>笔顺：撇折<br>"
                                         "释义：fā：①送出去。例：发信。②出发。例：出发。<br>fà：头发。例：头发、理发。"
                                         "<br>fā 组词：出发、发现<br>fà 组词：头发");
    ASSERT_EQ(row.readings, (std::vector<std::string>{"fā", "fà"}));
    ASSERT_EQ(row.senses.size(), 3u);
    EXPECT_EQ(row.senses[0].text, "送出去");
    EXPECT_EQ(row.senses[0].examples, std::vector<std::string>{"发信"});
    EXPECT_EQ(row.senses[2].reading, "fà");
    EXPECT_EQ(row.senses[2].examples, (std::vector<std::string>{"头发", "理发"}));
    EXPECT_EQ(row.words.at("fā"), (std::vector<std::string>{"出发", "发现"}));
    // The sense 出发 is itself a word listed under fā, and 头发 one under fà, so both explain nothing.
    // 送出去 is not among the words and passes.
    EXPECT_TRUE(ClassroomCheck::circular(row.senses[1], row));
    EXPECT_TRUE(ClassroomCheck::circular(row.senses[2], row));
    EXPECT_FALSE(ClassroomCheck::circular(row.senses[0], row));
}

TEST(ClassroomCheck, FindsStruckWordsWhereverTheyAreShown) {
    struct Case {
        const char* where;
        std::string title, words, content;
    } cases[] = {
        {"title", "第1课 爆炸", "火光 大火", kSoundHuo},
        {"word line", "第1课 大火", "火光 喝酒", kSoundHuo},
        {"definition", "第1课 大火", "火光 大火", "读音：huǒ<br>释义：爆炸时的光。例：火光。<br>huǒ 组词：火光"},
        {"example", "第1课 大火", "火光 大火", "读音：huǒ<br>释义：烧起来的光。例：子弹。<br>huǒ 组词：火光"},
        {"dictionary words", "第1课 大火", "火光 大火", "读音：huǒ<br>释义：烧起来的光。例：火光。<br>huǒ 组词：赌博"},
    };
    for (const auto& c : cases) {
        // The title is cut after its space because lesson() adds "第1课 " again. Each case plants
        // its struck word in one place only, so the count shows that nothing is reported twice
        // apart from the title.
        const auto f =
            run(lesson(c.title.substr(c.title.find(' ') + 1), {{"火", "huǒ", c.words.c_str()}}), {{"火", c.content}});
        // A title is in both tables of the lesson.
        ASSERT_EQ(f.unfit.size(), c.where == std::string("title") ? 2u : 1u) << c.where;
        EXPECT_NE(f.unfit[0].find(c.where), std::string::npos) << f.unfit[0];
    }
    EXPECT_TRUE(run(lesson("大火", {{"火", "huǒ", "火光 大火"}}), {{"火", kSoundHuo}}).unfit.empty());
}

TEST(ClassroomCheck, FindsCircularDefinitionsAndBareReadings) {
    // Each reading has one fault: fā is defined by its own word 出发, fà has words but no
    // definition, and fá has a definition but no words. A finding in the wrong list would show at
    // once.
    const auto f = run(lesson("大火", {{"发", "fā", "出发 发现"}}),
                       {{"发", "读音：fā、fà、fá<br>释义：fā：出发。例：出发。<br>fá：送出。例：发信。"
                               "<br>fā 组词：出发、发现<br>fà 组词：头发"}});
    EXPECT_EQ(f.circular, std::vector<std::string>{"发 fā: 出发"});
    EXPECT_EQ(f.undefinedReadings, std::vector<std::string>{"发 fà"});
    EXPECT_EQ(f.readingsWithoutWords, std::vector<std::string>{"发 fá"});
    const auto sound = run(lesson("大火", {{"火", "huǒ", "火光 大火"}}), {{"火", kSoundHuo}});
    EXPECT_TRUE(sound.circular.empty());
    EXPECT_TRUE(sound.undefinedReadings.empty());
    EXPECT_TRUE(sound.readingsWithoutWords.empty());
}

TEST(ClassroomCheck, FindsTitlesReadOtherwiseAndTablesTitledApart) {
    const char* huan = "读音：hái、huán<br>释义：hái：仍然。例：还在。<br>huán：把借来的给回去。例：还书。"
                       "<br>hái 组词：还有<br>huán 组词：还书";
    // The row lists 还书 under huán, yet the card teaches hái. With the card changed to huán the
    // same title must pass.
    const auto wrong = run(lesson("还书", {{"还", "hái", "还有 还是"}}), {{"还", huan}});
    ASSERT_EQ(wrong.titleReadings.size(), 2u); // both tables
    EXPECT_NE(wrong.titleReadings[0].find("huán in the title"), std::string::npos);
    EXPECT_TRUE(run(lesson("还书", {{"还", "huán", "还书"}}), {{"还", huan}}).titleReadings.empty());

    // No dictionary rows are passed, since comparing the two titles needs only the catalogue. A
    // differing pair counts once for the lesson, not once for each table.
    EXPECT_EQ(run(lesson("大火", {{"火", "huǒ", "大火"}}, "第1课 火光"), {}).tableTitles.size(), 1u);
    EXPECT_TRUE(run(lesson("大火", {{"火", "huǒ", "大火"}}), {}).tableTitles.empty());
}

TEST(ClassroomCheck, SpotChecksFailOnATinyBook) {
    // A book of one lesson meets none of the rows about book 1 and the words a child must meet.
    const auto f = run(lesson("大火", {{"火", "huǒ", "大火"}}), {{"火", kSoundHuo}});
    // A lower bound, so new rows can join the table without touching this test.
    EXPECT_GT(f.spotRows, 20u);
    // Rows are found by their exact wording. If a row is reworded, the lines expecting a failure
    // break, but those expecting none would go on passing without testing anything, so change both
    // together.
    auto fails = [&](const std::string& row) {
        return std::find(f.spotChecks.begin(), f.spotChecks.end(), row) != f.spotChecks.end();
    };
    EXPECT_TRUE(fails("小鸟 on 鸟's word line"));
    EXPECT_TRUE(fails("book 1 lesson 1 teaches 天地人你我他"));
    EXPECT_TRUE(fails("books 1-2 write 猫狗鸟鱼草树河春秋"));
    // Rows that forbid something hold here because the tiny book writes only 火 and shows only 大火.
    EXPECT_FALSE(fails("books 1-2 do not write 而于如因经现"));
    EXPECT_FALSE(fails("气球, never 汽球"));
    // The counterpart of the 气球 check above: one word line with 汽球 is enough to make that row
    // fail.
    const auto standard = run(lesson("大火", {{"火", "huǒ", "汽球"}}), {{"火", kSoundHuo}});
    EXPECT_NE(std::find(standard.spotChecks.begin(), standard.spotChecks.end(), "气球, never 汽球"),
              standard.spotChecks.end());
}

} // namespace
