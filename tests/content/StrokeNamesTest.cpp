// Stroke names and structures from the bundled data sets, over small
// fixtures in their form: checked against the stroke count, one letter with
// two names told apart by the stroke's shape or the radical.

#include "tools/contentlib/StrokeNames.h"
#include "tools/contentlib/ContentError.h"
#include "tools/contentlib/Structures.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Writes a miniature script bundle whose JSON.parse literals hold a table of stroke letters per
// character and a table of names per letter. The tests parse such text with StrokeNames or
// Structures and query the result by character. For stroke names a query also passes the medians
// and the radical, which matter where one letter stands for two names.
std::string orderBundle() {
    std::string letters =
        "{\"又\":\"el\",\"买\":\"ekkjsk\",\"心\":\"dykk\",\"我\":\"sjgiysk\",\"阳\":\"wffcjj\",\"奶\":\"msjws\"";
    // Five thousand filler characters of one stroke each give the table bulk; no test asks for
    // them.
    for (int i = 0; i < 5000; ++i) {
        letters += ",\"x" + std::to_string(i) + "\":\"j\"";
    }
    letters += "}";
    std::string names = "{";
    // A bar separates the two names a letter may have. The digit in "点2" is not part of the name:
    // 心 is expected to begin with plain 点.
    const char* table[][2] = {{"d", "点2"},      {"e", "横撇|横钩"}, {"f", "竖"}, {"c", "横折"},
                              {"j", "横"},       {"k", "点"},        {"l", "捺"}, {"m", "撇点"},
                              {"s", "撇"},       {"g", "竖钩"},      {"i", "提"}, {"w", "横折折折钩|横撇弯钩"},
                              {"y", "斜钩|卧钩"}};
    for (const auto& entry : table) {
        names += std::string(names.size() > 1 ? "," : "") + "\"" + entry[0] + "\":{\"name\":\"" + entry[1] + "\"}";
    }
    // Nine more letters bring the name table to 22. None of the characters above uses them, so
    // their shared name affects no result.
    for (const char extra : std::string("noprtuvxz")) {
        names += std::string(",\"") + extra + "\":{\"name\":\"提\"}";
    }
    names += "}";
    return "!function(){var a=JSON.parse('" + letters + "'),b=JSON.parse('" + names + "')}();";
}

content::StrokeMedian line(std::initializer_list<std::pair<int, int>> points) {
    return content::StrokeMedian(points);
}

TEST(StrokeNames, NamesStrokesAndTellsTwinLettersApart) {
    const auto names = content::StrokeNames::parse(content::TextFile::fromText("order.js", orderBundle()));
    const auto flat = line({{100, 500}, {500, 450}, {900, 600}});
    const auto steep = line({{300, 900}, {500, 500}, {800, 100}});
    // After the turn this line falls from 800 to 200, while the hook below falls only from 800 to
    // 700.
    const auto sweep = line({{100, 800}, {700, 800}, {200, 200}}); // 横撇: a long fall after the turn
    const auto hook = line({{100, 800}, {800, 800}, {720, 700}});  // 横钩: a short hook
    EXPECT_EQ(names.namesOf("又", {sweep, steep}, "又"), (std::vector<std::string>{"横撇", "捺"}));
    EXPECT_EQ(names.namesOf("买", {hook, flat, flat, flat, flat, flat}, "乛")[0], "横钩");
    EXPECT_EQ(names.namesOf("心", {flat, flat, flat, flat}, "心"),
              (std::vector<std::string>{"点", "卧钩", "点", "点"}));
    // The letters of 我 are sjgiysk, so index 4 is y, the letter that 心 above reads as 卧钩.
    EXPECT_EQ(names.namesOf("我", std::vector<content::StrokeMedian>(7, steep), "戈")[4], "斜钩");
    // 阳 has w at index 0 and 奶 has it at index 3. Both get the same steep median, so the stroke's
    // shape cannot be what separates the two names.
    EXPECT_EQ(names.namesOf("阳", std::vector<content::StrokeMedian>(6, steep), "阝")[0], "横撇弯钩");
    EXPECT_EQ(names.namesOf("奶", std::vector<content::StrokeMedian>(5, steep), "女")[3], "横折折折钩");
    // The letters must count the strokes of the stroke data, else no names.
    EXPECT_TRUE(names.namesOf("又", {sweep}, "又").empty());
    // 永 is not in the letter table at all, which also gives an empty list and no exception.
    EXPECT_TRUE(names.namesOf("永", {flat}, "水").empty());
}

TEST(StrokeNames, ABundleWithoutItsTablesIsRefused) {
    for (const char* text : {"", "JSON.parse('{\"a\":1}')", "JSON.parse('{\"a\":'"}) {
        EXPECT_THROW(content::StrokeNames::parse(content::TextFile::fromText("order.js", text)), content::ContentError)
            << text;
    }
}

TEST(Structures, ReadsEachCharactersStructureUnderItsRadical) {
    // The letter after each character is a key into the structure names of the first literal: 叫 is
    // followed by a, which is 左右结构. 口 gets its own structure from the "*" entry.
    std::string byRadical = "{\"*\":\"一c1口c3\",\"口\":\"3:古b叫a回e\"";
    for (int i = 0; i < 120; ++i) {
        byRadical += ",\"r" + std::to_string(i) + "\":\"1:\"";
    }
    byRadical += "}";
    const std::string bundle =
        "x=JSON.parse('{\"a\":\"左右结构\",\"b\":\"上下结构\",\"c\":\"独体结构\",\"d\":\"半包围结构\","
        "\"e\":\"全包围结构\",\"f\":\"品字结构\"}');y=JSON.parse('" +
        byRadical + "');";
    const auto s = content::Structures::parse(content::TextFile::fromText("radical.js", bundle));
    EXPECT_EQ(s.of("口"), "独体结构");
    EXPECT_EQ(s.of("古"), "上下结构");
    EXPECT_EQ(s.of("叫"), "左右结构");
    EXPECT_EQ(s.of("回"), "全包围结构");
    EXPECT_EQ(s.radicalOf("叫"), "口");
    // A character that no radical lists gives an empty string, whereas text without the tables
    // throws.
    EXPECT_EQ(s.of("山"), "");
    EXPECT_THROW(content::Structures::parse(content::TextFile::fromText("radical.js", "nothing")),
                 content::ContentError);
}

} // namespace
