// The built dictionary's stroke names and structures (label "content"),
// against our own hand-checked table (package/lexicon/stroke-names-checked.txt)
// and against shape rules of this test's own, over the whole catalogue: a
// 竖弯 turns through a curve, a 卧钩's hook points back to the left like
// 心's, a 横斜钩 belongs to a part written with ⺄, a 横 runs right and a 撇
// down to the left in the package's own stroke medians. None of this shares
// code with the builder's rules; only the readers of the data, of the table
// and of the explanations are shared (with the package review).

#include "strokes/MedianFile.h"
#include "tools/contentlib/CheckedStrokeTable.h"
#include "tools/contentlib/ContentError.h"
#include "tools/contentlib/FlatPlist.h"
#include "tools/contentlib/RadicalBoxes.h"
#include "tools/contentlib/TextFile.h"
#include "tools/contentlib/Utf8.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace {

const std::string kPackage = QUILLORA_PACKAGE_DIR;
const std::string kOracle = std::string(QUILLORA_SOURCE_DIR) + "/package/lexicon/stroke-names-checked.txt";

/// Empty when the explanation shows the row as checked, else what differs.
std::string differenceFrom(const content::CheckedStrokeRow& row, const std::string& content) {
    const auto shown = content::ShownStrokes::of(content);
    std::string out;
    if (row.structure != "-" && shown.structure != row.structure) {
        out += " structure " + (shown.structure.empty() ? "none" : shown.structure) + " not " + row.structure;
    }
    if (shown.strokes != row.strokes) {
        std::string names;
        for (const auto& n : shown.strokes) {
            names += (names.empty() ? "" : "、") + n;
        }
        out += " strokes " + (names.empty() ? "none" : names);
    }
    return out.empty() ? out : row.character + ":" + out;
}

// --- this test's own shape rules -------------------------------------------

double direction(const std::pair<int, int>& a, const std::pair<int, int>& b) {
    return std::atan2(b.second - a.second, b.first - a.first) * 180.0 / 3.14159265358979;
}

double turn(double from, double to) {
    double t = std::fmod(to - from + 540.0, 360.0) - 180.0;
    return t;
}

/// A 竖弯 turns from running down to running right through a curve: the
/// directions of its first and last pieces differ by a right angle or so,
/// and no single point of the median turns more than 75 degrees.
bool isRoundedTurn(const content::StrokeMedian& m) {
    if (m.size() < 4) {
        return false;
    }
    const double overall = std::fabs(turn(direction(m[0], m[m.size() / 3]), direction(m[m.size() * 2 / 3], m.back())));
    double sharpest = 0;
    for (size_t i = 1; i + 1 < m.size(); ++i) {
        const auto far = [](const auto& a, const auto& b) {
            return std::hypot(a.first - b.first, a.second - b.second) >= 12;
        };
        if (far(m[i - 1], m[i]) && far(m[i], m[i + 1])) {
            sharpest = std::max(sharpest, std::fabs(turn(direction(m[i - 1], m[i]), direction(m[i], m[i + 1]))));
        }
    }
    return overall >= 60 && sharpest <= 75;
}

/// 心's hook points back up to the left, towards the dots: the stroke ends
/// well left of its rightmost point. A 斜钩's hook points up.
bool hookPointsBack(const content::StrokeMedian& m) {
    int rightmost = m.front().first;
    for (const auto& p : m) {
        rightmost = std::max(rightmost, p.first);
    }
    return rightmost - m.back().first >= 20;
}

/// Characters of the catalogue written with ⺄ (风 气 飞 卂 and what holds them).
const std::set<std::string>& slantedHookCharacters() {
    static const std::set<std::string> kSet = {"风", "凤", "凰", "枫", "疯", "讽", "飘", "飒", "岚", "气", "汽",
                                               "氛", "氢", "氧", "氨", "氮", "氯", "讯", "迅", "汛", "飞"};
    return kSet;
}

/// What is wrong with a stroke name against the shape rules, empty when nothing.
std::string shapeProblem(const std::string& character, const std::string& name, const content::StrokeMedian& median) {
    if (name == "竖弯" && !isRoundedTurn(median)) {
        return character + ": 竖弯 without a rounded turn";
    }
    if (name == "卧钩" && !hookPointsBack(median)) {
        return character + ": 卧钩 whose hook points up, a 斜钩";
    }
    if (name == "斜钩" && hookPointsBack(median)) {
        return character + ": 斜钩 whose hook points back, a 卧钩";
    }
    if (name == "横斜钩" && !slantedHookCharacters().count(character)) {
        return character + ": 横斜钩 in a character without ⺄";
    }
    return {};
}

/// Of the strokes without a turn, the way each runs from its first point to
/// its last (degrees, y up, 0 to the right): a 横 right, a 竖 down, a 撇 down
/// to the left, a 捺 down to the right, a 点 down, a 提 up to the right. The
/// ranges are wide: they tell a 横 from a 竖, not a good stroke from a poor one.
bool runsAsNamed(const std::string& name, const content::StrokeMedian& m) {
    const double angle = direction(m.front(), m.back());
    if (name == "横") {
        return angle > -35 && angle < 40;
    }
    if (name == "竖") {
        return angle > -125 && angle < -55;
    }
    if (name == "撇") {
        return angle < -90 || angle > 150;
    }
    if (name == "捺") {
        return angle > -95 && angle < 10;
    }
    if (name == "点") { // 宀's, 忄's and 心's first dot falls to the left
        return angle > -170 && angle < 10;
    }
    if (name == "提") {
        return angle > 0 && angle < 85;
    }
    return true;
}

/// The strokes of a character its shown names do not fit, by their index.
std::vector<size_t> misfitStrokes(const std::vector<std::string>& names,
                                  const std::vector<content::StrokeMedian>& medians) {
    std::vector<size_t> out;
    for (size_t i = 0; i < names.size() && i < medians.size(); ++i) {
        if (!runsAsNamed(names[i], medians[i])) {
            out.push_back(i);
        }
    }
    return out;
}

// --- fixtures: each rule can fail -------------------------------------------

TEST(StrokeNameRules, ShapeRulesRejectMisnamedStrokes) {
    const content::StrokeMedian rounded = {{560, 610}, {566, 446}, {579, 393}, {608, 377}, {638, 373}, {730, 379}};
    const content::StrokeMedian sharp = {{240, 400}, {243, 263}, {233, 126}, {282, 127}, {575, 197}, {788, 237}};
    const content::StrokeMedian straight = {{270, 132}, {323, 124}, {569, 163}, {797, 182}};
    const content::StrokeMedian bowl = {{306, 473}, {369, 327}, {471, 215}, {634, 183},
                                        {748, 205}, {784, 234}, {691, 393}};
    const content::StrokeMedian slant = {{301, 781}, {430, 552}, {580, 231}, {753, 53}, {827, 31}, {870, 228}};
    const struct {
        const char* character;
        const char* name;
        const content::StrokeMedian& median;
        bool wrong;
    } cases[] = {
        {"四", "竖弯", rounded, false}, {"山", "竖弯", sharp, true},    {"虐", "竖弯", straight, true},
        {"心", "卧钩", bowl, false},    {"民", "卧钩", slant, true},    {"戈", "斜钩", slant, false},
        {"思", "斜钩", bowl, true},     {"风", "横斜钩", slant, false}, {"九", "横斜钩", slant, true},
        {"山", "竖折", rounded, false}, // 竖折 is not judged by these rules
    };
    for (const auto& c : cases) {
        EXPECT_EQ(!shapeProblem(c.character, c.name, c.median).empty(), c.wrong) << c.character << " " << c.name;
    }
}

TEST(StrokeNameRules, NamesOutOfTheStrokesOrderDoNotFit) {
    // 盖's fourth to sixth strokes as the data draws them: 横, long 横, 竖.
    const std::vector<content::StrokeMedian> drawn = {
        {{336, 498}, {682, 521}}, {{206, 353}, {825, 382}}, {{475, 610}, {485, 402}}};
    EXPECT_TRUE(misfitStrokes({"横", "横", "竖"}, drawn).empty());
    EXPECT_EQ(misfitStrokes({"横", "竖", "横"}, drawn), (std::vector<size_t>{1, 2}));
    const std::vector<content::StrokeMedian> strokes = {{{120, 500}, {40, 300}},   // down to the left
                                                        {{100, 500}, {250, 350}},  // down to the right
                                                        {{100, 200}, {250, 330}},  // up to the right
                                                        {{300, 700}, {310, 100}}}; // down
    EXPECT_TRUE(misfitStrokes({"撇", "捺", "提", "竖"}, strokes).empty());
    EXPECT_EQ(misfitStrokes({"提", "撇", "横", "提"}, strokes), (std::vector<size_t>{0, 1, 2, 3}));
    // Folded strokes are not judged: only the 点 that rises is.
    EXPECT_EQ(misfitStrokes({"横折钩", "竖弯钩", "点", "竖"}, strokes), (std::vector<size_t>{2}));
}

TEST(StrokeNameRules, CheckedRowsCatchEveryDifference) {
    const auto rows = content::CheckedStrokeTable::parse(content::TextFile::fromText(
        "checked.txt", "# comment\n山 独体结构 竖、竖折、竖\n年 - 撇、横、横、竖、横、竖\n"));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(differenceFrom(rows[0], "读音：shān<br>结构：独体结构<br>笔顺：竖、竖折、竖<br>释义：..."), "");
    EXPECT_NE(differenceFrom(rows[0], "结构：独体结构<br>笔顺：竖、竖弯、竖"), "");
    EXPECT_NE(differenceFrom(rows[0], "结构：上下结构<br>笔顺：竖、竖折、竖"), "");
    EXPECT_NE(differenceFrom(rows[0], "读音：shān"), "");
    EXPECT_EQ(differenceFrom(rows[1], "结构：上下结构<br>笔顺：撇、横、横、竖、横、竖"), ""); // structure unchecked
    for (const char* malformed :
         {"山 独体结构\n", "山 独体结构 竖、、竖\n", "山岛 独体结构 竖\n", "山 - 竖\n山 - 竖\n"}) {
        EXPECT_THROW(content::CheckedStrokeTable::parse(content::TextFile::fromText("checked.txt", malformed)),
                     content::ContentError)
            << malformed;
    }
}

// --- the built package ------------------------------------------------------

class BuiltStrokeNames : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const auto plist = content::FlatPlist::load(kPackage + "/books.plist", "dict");
        for (const auto& [key, value] : plist.entries()) {
            if (key.find("_cn_") != std::string::npos) {
                characters_.insert(plist.text(key));
            }
        }
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open_v2((kPackage + "/zidian_v3.db3").c_str(), &db, SQLITE_OPEN_READONLY, nullptr),
                  SQLITE_OK);
        sqlite3_stmt* q = nullptr;
        sqlite3_prepare_v2(db, "SELECT Word, Content FROM WordDictionary", -1, &q, nullptr);
        while (sqlite3_step(q) == SQLITE_ROW) {
            const auto* word = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(q, 1));
            if (word && text) {
                contents_[word] = text;
            }
        }
        sqlite3_finalize(q);
        sqlite3_close(db);
        std::string error;
        medianFile_ = strokes::MedianFile::open(kPackage + "/" + strokes::MedianFile::kPackagePath, error);
        ASSERT_TRUE(medianFile_) << error;
    }

    /// The character's strokes as the package's pads judge them, in writing order.
    static std::vector<content::StrokeMedian> mediansOf(const std::string& character) {
        std::u32string cp;
        std::string error;
        std::vector<content::StrokeMedian> out;
        if (!content::Utf8::decode(character, cp) || cp.size() != 1) {
            return out;
        }
        const auto medians = medianFile_->find(cp[0], error);
        EXPECT_TRUE(error.empty()) << error;
        for (const auto& line : medians.value_or(strokes::CharacterMedians{})) {
            content::StrokeMedian median;
            for (const auto& p : line) {
                median.emplace_back(static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y)));
            }
            out.push_back(std::move(median));
        }
        return out;
    }

    static std::set<std::string> characters_;
    static std::map<std::string, std::string> contents_;
    static std::optional<strokes::MedianFile> medianFile_;
};

std::set<std::string> BuiltStrokeNames::characters_;
std::map<std::string, std::string> BuiltStrokeNames::contents_;
std::optional<strokes::MedianFile> BuiltStrokeNames::medianFile_;

TEST_F(BuiltStrokeNames, EveryHandCheckedCharacterIsShownAsChecked) {
    const auto rows = content::CheckedStrokeTable::parse(content::TextFile::load(kOracle));
    EXPECT_GE(rows.size(), 200u);
    std::vector<std::string> wrong;
    size_t strokes = 0;
    for (const auto& row : rows) {
        strokes += row.strokes.size();
        const auto it = contents_.find(row.character);
        const std::string problem = differenceFrom(row, it == contents_.end() ? std::string() : it->second);
        if (!problem.empty()) {
            wrong.push_back(problem);
        }
    }
    for (const auto& w : wrong) {
        ADD_FAILURE() << w;
    }
    std::printf("hand-checked: %zu characters (%zu strokes), %zu shown otherwise\n", rows.size(), strokes,
                wrong.size());
}

TEST_F(BuiltStrokeNames, EveryCatalogueCharacterHasAStructureAndStrokeNames) {
    ASSERT_GE(characters_.size(), 3000u);
    for (const auto& ch : characters_) {
        const auto shown = content::ShownStrokes::of(contents_[ch]);
        EXPECT_FALSE(shown.structure.empty()) << ch << " has no structure";
        EXPECT_FALSE(shown.strokes.empty()) << ch << " has no stroke names";
    }
}

TEST_F(BuiltStrokeNames, RoundedSlantedAndLyingStrokesHaveTheirShape) {
    std::map<std::string, int> counted;
    std::vector<std::string> wrong;
    for (const auto& ch : characters_) {
        const auto shown = content::ShownStrokes::of(contents_[ch]);
        const auto all = mediansOf(ch);
        const auto* medians = &all;
        ASSERT_EQ(medians->size(), shown.strokes.size()) << ch;
        for (size_t i = 0; i < shown.strokes.size(); ++i) {
            const std::string& name = shown.strokes[i];
            if (name == "竖弯" || name == "横斜钩" || name == "卧钩" || name == "斜钩") {
                ++counted[name];
                const std::string problem = shapeProblem(ch, name, (*medians)[i]);
                if (!problem.empty()) {
                    wrong.push_back(problem);
                }
            }
        }
    }
    // Every ⺄ character of the list is shown with its 横斜钩.
    for (const auto& ch : slantedHookCharacters()) {
        if (characters_.count(ch)) {
            const auto strokes = content::ShownStrokes::of(contents_[ch]).strokes;
            EXPECT_NE(std::find(strokes.begin(), strokes.end(), "横斜钩"), strokes.end()) << ch;
        }
    }
    for (const auto& w : wrong) {
        ADD_FAILURE() << w;
    }
    std::printf("catalogue strokes judged by shape: 竖弯 %d, 横斜钩 %d, 卧钩 %d, 斜钩 %d; %zu misnamed\n",
                counted["竖弯"], counted["横斜钩"], counted["卧钩"], counted["斜钩"], wrong.size());
}

// Names listed in another order than the strokes are drawn (虐 盖 寝 滚 翰
// 髓 before their fixes) leave two or more plain strokes running the wrong
// way. The data sets disagree on 兜 (its 白 before or after its left part),
// which waits for a teacher's order.
TEST_F(BuiltStrokeNames, PlainStrokesRunTheWayTheirNamesSay) {
    const std::set<std::string> otherGlyph = {"兜"};
    std::vector<std::string> wrong;
    for (const auto& ch : characters_) {
        const auto strokes = content::ShownStrokes::of(contents_[ch]).strokes;
        const auto misfits = misfitStrokes(strokes, mediansOf(ch));
        if (misfits.size() >= 2 && !otherGlyph.count(ch)) {
            std::string which;
            for (size_t i : misfits) {
                which += " " + std::to_string(i + 1) + ":" + strokes[i];
            }
            wrong.push_back(ch + which);
        }
    }
    for (const auto& w : wrong) {
        ADD_FAILURE() << "strokes that do not run as named: " << w;
    }
    std::printf("catalogue characters whose plain strokes run otherwise than named: %zu (%zu awaiting an order)\n",
                wrong.size(), otherGlyph.size());
}

} // namespace
