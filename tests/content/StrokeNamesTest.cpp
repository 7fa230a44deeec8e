// Stroke names and structures from the bundled data sets, over small
// fixtures in their form: checked against the stroke count, one letter with
// two names told apart by the stroke's shape or the radical.

#include "tools/contentlib/StrokeNames.h"
#include "tools/contentlib/ContentError.h"
#include "tools/contentlib/Structures.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string orderBundle() {
    std::string letters =
        "{\"又\":\"el\",\"买\":\"ekkjsk\",\"心\":\"dykk\",\"我\":\"sjgiysk\",\"阳\":\"wffcjj\",\"奶\":\"msjws\","
        "\"山\":\"fbf\",\"四\":\"fcsbj\",\"戈\":\"jysk\",\"没\":\"kkisvel\",\"凹\":\"fvfcj\",\"风\":\"sosk\","
        "\"几\":\"so\",\"虫\":\"fcjfjk\"";
    for (int i = 0; i < 5000; ++i) {
        letters += ",\"x" + std::to_string(i) + "\":\"j\"";
    }
    letters += "}";
    std::string names = "{";
    const char* table[][2] = {{"d", "点2"},       {"e", "横撇|横钩"}, {"f", "竖"},     {"c", "横折"},
                              {"j", "横"},        {"k", "点"},        {"l", "捺"},     {"m", "撇点"},
                              {"s", "撇"},        {"g", "竖钩"},      {"i", "提"},     {"w", "横折折折钩|横撇弯钩"},
                              {"y", "斜钩|卧钩"}, {"b", "竖弯"},      {"o", "横斜钩"}, {"v", "横折折|横折弯"}};
    for (const auto& entry : table) {
        names += std::string(names.size() > 1 ? "," : "") + "\"" + entry[0] + "\":{\"name\":\"" + entry[1] + "\"}";
    }
    for (const char extra : std::string("nprtuxz")) {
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
    const auto sweep = line({{100, 800}, {700, 800}, {200, 200}}); // 横撇: a long fall after the turn
    const auto hook = line({{100, 800}, {800, 800}, {720, 700}});  // 横钩: a short hook
    EXPECT_EQ(names.namesOf("又", {sweep, steep}), (std::vector<std::string>{"横撇", "捺"}));
    EXPECT_EQ(names.namesOf("买", {hook, flat, flat, flat, flat, flat})[0], "横钩");
    EXPECT_EQ(names.namesOf("我", std::vector<content::StrokeMedian>(7, steep))[4], "斜钩");
    // 阝 is followed by its 竖; 乃 in 奶 by a 撇.
    EXPECT_EQ(names.namesOf("阳", std::vector<content::StrokeMedian>(6, steep))[0], "横撇弯钩");
    EXPECT_EQ(names.namesOf("奶", std::vector<content::StrokeMedian>(5, steep))[3], "横折折折钩");
    // The letters must count the strokes of the stroke data, else no names.
    EXPECT_TRUE(names.namesOf("又", {sweep}).empty());
    EXPECT_TRUE(names.namesOf("永", {flat}).empty());
}

TEST(StrokeNames, TheDrawnShapeChoosesBetweenNamesOfOneLetter) {
    const auto names = content::StrokeNames::parse(content::TextFile::fromText("order.js", orderBundle()));
    const auto steep = line({{300, 900}, {500, 500}, {800, 100}});
    const auto flat = line({{100, 500}, {500, 450}, {900, 600}});
    // 竖折 turns at a point, 竖弯 through a curve.
    const auto corner = line({{240, 400}, {243, 263}, {233, 126}, {282, 127}, {575, 197}, {788, 237}});
    const auto curve = line({{560, 610}, {566, 446}, {579, 393}, {608, 377}, {638, 373}, {730, 379}});
    EXPECT_EQ(names.namesOf("山", {steep, corner, steep})[1], "竖折");
    EXPECT_EQ(names.namesOf("四", {steep, steep, steep, curve, flat})[3], "竖弯");
    // 心's body ends in a level bowl; 戈's keeps slanting down to the hook.
    const auto bowl = line({{306, 473}, {369, 327}, {471, 215}, {634, 183}, {748, 205}, {784, 234}, {691, 393}});
    const auto slant = line({{301, 781}, {430, 552}, {580, 231}, {753, 53}, {827, 31}, {870, 228}});
    EXPECT_EQ(names.namesOf("心", {flat, bowl, flat, flat})[1], "卧钩");
    EXPECT_EQ(names.namesOf("戈", {flat, slant, steep, flat})[1], "斜钩");
    // 横折弯 rounds its second turn, 横折折 (凹) turns it sharply.
    const auto rounded = line({{518, 726},
                               {643, 748},
                               {694, 728},
                               {677, 671},
                               {670, 592},
                               {674, 544},
                               {684, 522},
                               {706, 506},
                               {729, 499},
                               {779, 497},
                               {887, 499}});
    const auto square = line(
        {{223, 619}, {359, 648}, {418, 640}, {417, 456}, {424, 380}, {429, 374}, {458, 376}, {577, 398}, {616, 386}});
    EXPECT_EQ(names.namesOf("没", {steep, steep, steep, steep, rounded, steep, steep})[4], "横折弯");
    EXPECT_EQ(names.namesOf("凹", {steep, square, steep, steep, flat})[1], "横折折");
    // ⺄ only in its parts (风), and only while its bottom does not run level.
    const auto wind = line({{327, 633},
                            {672, 718},
                            {720, 690},
                            {703, 617},
                            {692, 387},
                            {746, 177},
                            {821, 82},
                            {867, 55},
                            {899, 50},
                            {922, 109},
                            {938, 233}});
    EXPECT_EQ(names.namesOf("风", {steep, wind, steep, flat})[1], "横斜钩");
    EXPECT_EQ(names.namesOf("几", {steep, wind})[1], "横折弯钩");
    // 虫's 提 rises although the table writes a 横; a level 横 stays one.
    const auto rising = line({{176, 88}, {242, 58}, {648, 156}, {693, 155}});
    const auto falling = line({{176, 158}, {242, 150}, {648, 96}, {693, 85}});
    EXPECT_EQ(names.namesOf("虫", {steep, steep, flat, steep, rising, steep})[4], "提");
    EXPECT_EQ(names.namesOf("虫", {steep, steep, flat, steep, falling, steep})[4], "横");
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
