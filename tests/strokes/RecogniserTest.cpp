/*
 * Checks which characters a recogniser puts first for a given writing, and how it copes with odd
 * strokes, poor files and a stale index. The fixture stores a small set of medians in a temporary
 * file; tests change the map, write it out again and only then open a recogniser, since a change
 * to the map alone reaches no file. Some tests build straight from the medians, where equal fits
 * are settled by the preferred list and the code point. Others open by path, which also weighs how
 * near the strokes lie and can keep a built index in a cache.
 */
#include "strokes/CharacterRecogniser.h"
#include "tests/strokes/StrokeData.h"
#include "tests/support/TemporaryFolder.h"

#include "common/Utf8.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>

namespace {

using strokes::CharacterMedians;
using strokes::CharacterRecogniser;
using strokes::MedianFile;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();
const char* const kCharacters[] = {"一", "二", "三", "人", "入", "八", "大", "口", "日", "永", "我"};

// Gives the first code point only; at(0) throws if the text decodes to none.
char32_t codePoint(const std::string& character) {
    std::u32string codePoints;
    common::Utf8::decode(character, codePoints);
    return codePoints.at(0);
}

// GoogleTest makes a new fixture for each test, so characters added to the map or damage done to
// the file in one test do not reach the next.
class RecogniserTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* character : kCharacters)
            characters_[codePoint(character)] = strokestest::dataMedians(character);
        write(characters_);
    }

    // Replaces the whole file with the given characters. A failed ASSERT leaves only this helper,
    // not the test that called it.
    void write(const std::map<char32_t, CharacterMedians>& characters) {
        std::string error;
        ASSERT_TRUE(MedianFile::write(medians_, characters, error)) << error;
    }

    // Builds from the median file as it stands now, without the judge and without a cache. An
    // earlier place in the preferred list wins a tie.
    CharacterRecogniser open(const std::vector<char32_t>& preferred = {}) {
        std::string error;
        const auto file = MedianFile::open(medians_, error);
        EXPECT_TRUE(file) << error;
        auto recogniser = CharacterRecogniser::build(*file, preferred, error);
        EXPECT_TRUE(recogniser) << error;
        return std::move(*recogniser);
    }

    // Must stay declared before medians_, whose initialiser calls it: members are initialised in
    // the order they are declared.
    TemporaryFolder folder_;
    const std::string medians_ = folder_.file("medians.bin");
    std::map<char32_t, CharacterMedians> characters_;
};

TEST_F(RecogniserTest, EachCharacterWrittenAsStoredComesFirstInAnyOrderAndDirection) {
    const CharacterRecogniser recogniser = open();
    EXPECT_EQ(recogniser.size(), std::size(kCharacters));
    for (const auto& [expected, medians] : characters_) {
        const std::string name = common::Utf8::encode(expected);
        const auto asStored = recogniser.rank(medians);
        ASSERT_FALSE(asStored.empty()) << name;
        EXPECT_EQ(asStored[0].codePoint, expected) << name;
        EXPECT_GT(asStored[0].score, 0.95) << name;

        // Last stroke first, and every stroke drawn from its end.
        CharacterMedians muddled(medians.rbegin(), medians.rend());
        // The line above turned round the order of the strokes; this turns round the points within
        // each.
        for (strokes::Polyline& stroke : muddled) stroke = strokes::StrokeGeometry::reversed(stroke);
        const auto ranked = recogniser.rank(muddled);
        ASSERT_FALSE(ranked.empty()) << name;
        EXPECT_EQ(ranked[0].codePoint, expected) << name;
        // Strictly less, so a muddled writing must cost something even for 一, where a list of one
        // stroke reads the same backwards and only the direction has changed.
        EXPECT_LT(ranked[0].score, asStored[0].score) << name << ": a muddled writing fits a little worse";
    }
}

TEST_F(RecogniserTest, RankingKeepsToTheLimitBestFirst) {
    const CharacterRecogniser recogniser = open();
    const CharacterMedians person = characters_.at(U'人');
    EXPECT_TRUE(recogniser.rank({}).empty());
    EXPECT_TRUE(recogniser.rank({{}, {}}).empty()) << "strokes without points are nothing drawn";
    EXPECT_TRUE(recogniser.rank({{{kNaN, 1}}, {{1, kInfinity}}}).empty()) << "nor are points that are no numbers";
    EXPECT_TRUE(recogniser.rank(person, 0).empty());
    EXPECT_EQ(recogniser.rank(person).size(), CharacterRecogniser::kDefaultLimit);
    EXPECT_EQ(recogniser.rank(person, 3).size(), 3u);
    // A limit beyond the stock gives every stored character: a poor fit sinks in the ranking but
    // is not left out.
    EXPECT_EQ(recogniser.rank(person, 100).size(), recogniser.size());

    // Each of these leaves at least one point to go by, so each must still get a full ranking. In
    // the last, the width from -1e308 to 1e308 is 2e308, more than a double can hold, so a plain
    // subtraction would give infinity.
    const struct {
        const char* name;
        std::vector<strokes::Polyline> drawn;
    } odd[] = {
        {"one tap", {{{500, 500}}}},
        {"taps in one place", {{{500, 500}}, {{500, 500}}, {{500, 500}}}},
        {"a line far off the grid", {{{-90000, 30000}, {90000, 30000}}}},
        {"more strokes than any character", std::vector<strokes::Polyline>(300, {{100, 100}, {900, 900}})},
        {"a line with a point that is no number", {{{kNaN, 500}, {100, 500}, {900, 500}}}},
        {"the double range's ends", {{{-1e308, -1e308}, {1e308, 1e308}}, {{1e308, -1e308}}}},
    };
    for (const auto& writing : odd) {
        const auto ranked = recogniser.rank(writing.drawn);
        EXPECT_EQ(ranked.size(), CharacterRecogniser::kDefaultLimit) << writing.name;
        for (size_t i = 0; i < ranked.size(); ++i) {
            // A score of NaN would fail this bound and the next, so a division by a box without
            // size cannot slip through as a score.
            EXPECT_GE(ranked[i].score, 0) << writing.name;
            EXPECT_LE(ranked[i].score, 1) << writing.name;
            if (i > 0) {
                EXPECT_LE(ranked[i].score, ranked[i - 1].score) << writing.name;
            }
        }
    }
}

TEST_F(RecogniserTest, TiesGoToThePreferredListThenToTheLowerCodePoint) {
    // 人 stored twice more, under 亾 (U+4EBE) and 兦 (U+5166): three equal fits.
    characters_[U'亾'] = characters_.at(U'人');
    characters_[U'兦'] = characters_.at(U'人');
    write(characters_);
    const CharacterMedians drawn = characters_.at(U'人');

    const auto byCodePoint = open().rank(drawn, 3);
    ASSERT_EQ(byCodePoint.size(), 3u);
    EXPECT_EQ(byCodePoint[0].codePoint, U'人');
    EXPECT_EQ(byCodePoint[1].codePoint, U'亾');
    EXPECT_EQ(byCodePoint[2].codePoint, U'兦');
    // The list is sorted by score, so first and last being equal makes all three equal; the order
    // above then comes from the code points alone.
    EXPECT_EQ(byCodePoint[0].score, byCodePoint[2].score);

    // 兦 is listed first and 人 third, so they lead in that order. 亾 is not listed and comes last,
    // although its code point is lower than that of 兦. 永 is listed but fits worse, and being
    // preferred does not lift it over a better fit.
    const auto preferred = open({U'兦', U'永', U'人'}).rank(drawn, 3);
    ASSERT_EQ(preferred.size(), 3u);
    EXPECT_EQ(preferred[0].codePoint, U'兦');
    EXPECT_EQ(preferred[1].codePoint, U'人');
    EXPECT_EQ(preferred[2].codePoint, U'亾');
}

TEST_F(RecogniserTest, ACloseCallGoesToTheCharacterWhoseStrokesTheWritingLiesNearer) {
    // Two made-up crosses that differ only in where they sit: brought to the
    // square they fit any writing alike (a tie the lower code point wins),
    // and the judge passes both; it also sees which one's strokes the
    // writing lies on.
    characters_[U'丅'] = {{{250, 500}, {770, 500}}, {{510, 800}, {510, 200}}};
    // Every point lies 80 further in x and 60 further in y than in 丅, which is exactly 100 away,
    // while both crosses stay 520 wide and 600 tall.
    characters_[U'丆'] = {{{330, 560}, {850, 560}}, {{590, 860}, {590, 260}}};
    write(characters_);
    std::string error;
    // No test writes none.txt, so there is no preferred list here and ties fall to the code point.
    const auto recogniser = CharacterRecogniser::open(medians_, folder_.file("none.txt"), error);
    ASSERT_TRUE(recogniser) << error;
    for (const char32_t written : {U'丅', U'丆'}) {
        const auto ranked = recogniser->rank(characters_.at(written), 2);
        ASSERT_EQ(ranked.size(), 2u);
        EXPECT_EQ(ranked[0].codePoint, written) << common::Utf8::encode(written);
    }
    // Without the judge the tie goes to the lower code point.
    EXPECT_EQ(open().rank(characters_.at(U'丆'), 2)[0].codePoint, U'丅');
    // A variant drawn a hair off (丄, a lower code point) is no nearer fit
    // to speak of: the tie-break still stands.
    characters_[U'丄'] = {{{258, 508}, {778, 508}}, {{518, 808}, {518, 208}}};
    write(characters_);
    const auto withVariant = CharacterRecogniser::open(medians_, folder_.file("none.txt"), error);
    ASSERT_TRUE(withVariant) << error;
    // 丄 lies 8 off 丅 on each axis, about 11 in all, which is too little to overrule the lower code
    // point. Seen from 丆 it is 72 and 52 off, about 89, so in the next line nearness decides.
    EXPECT_EQ(withVariant->rank(characters_.at(U'丅'), 3)[0].codePoint, U'丄');
    EXPECT_EQ(withVariant->rank(characters_.at(U'丆'), 3)[0].codePoint, U'丆');
}

TEST_F(RecogniserTest, ABeginningIsJudgedWhereItSitsInTheSquare) {
    // Two made-up characters beginning with the same upright stroke: on the
    // left third under 甲, down the middle under 乙. Stretched to fill its own
    // box, either beginning looks alike and the preferred list would decide.
    characters_[U'甲'] = {{{200, 800}, {200, 100}}, {{350, 600}, {850, 600}}, {{350, 300}, {850, 300}}};
    characters_[U'乙'] = {{{512, 850}, {512, 50}}, {{150, 450}, {870, 450}}, {{150, 250}, {870, 250}}};
    write(characters_);
    for (const auto& [preferred, other] : {std::pair{U'甲', U'乙'}, std::pair{U'乙', U'甲'}}) {
        // The list names the other character first, so a mere tie would go the wrong way and fail
        // the test. Only where the stroke sits can bring the expected one ahead, and the loop
        // tries it both ways round.
        const CharacterRecogniser recogniser = open({other, preferred});
        const CharacterMedians begun = {characters_.at(preferred)[0]};
        // The limit is above the number of stored characters, so both are in the ranking and their
        // places can be compared.
        const auto ranked = recogniser.rank(begun, 100);
        // A character that is absent gets the place after the last, so a missing expected
        // character fails the comparison.
        const auto place = [&](char32_t c) {
            return std::find_if(ranked.begin(), ranked.end(), [c](const auto& r) { return r.codePoint == c; }) -
                   ranked.begin();
        };
        EXPECT_LT(place(preferred), place(other)) << common::Utf8::encode(preferred);
        // A child's square is not the model's: the same stroke a little off still begins it.
        CharacterMedians moved = begun;
        // The upright of 甲 from (200, 800) to (200, 100) becomes (240, 750) to (240, 120). That of
        // 乙 moves from x = 512 to 552, so each still lies nearer its own model.
        for (strokes::Point& p : moved[0]) p = {p.x + 40, p.y * 0.9 + 30};
        const auto movedRanked = recogniser.rank(moved, 100);
        const auto movedPlace = [&](char32_t c) {
            return std::find_if(movedRanked.begin(), movedRanked.end(),
                                [c](const auto& r) { return r.codePoint == c; }) -
                   movedRanked.begin();
        };
        EXPECT_LT(movedPlace(preferred), movedPlace(other)) << common::Utf8::encode(preferred) << " moved";
    }
}

TEST_F(RecogniserTest, UnreadableMediansAreAnErrorAndScantOnesStillWork) {
    std::string error;
    // A record cut short at the end of the file.
    std::filesystem::resize_file(medians_, std::filesystem::file_size(medians_) - 3);
    EXPECT_FALSE(CharacterRecogniser::open(medians_, folder_.file("none.txt"), error));
    EXPECT_NE(error.find("medians.bin"), std::string::npos) << error;

    // Writing an empty map succeeds; it is the opening that refuses a file with nothing to
    // recognise.
    write({});
    EXPECT_FALSE(CharacterRecogniser::open(medians_, folder_.file("none.txt"), error));
    EXPECT_NE(error.find("no characters"), std::string::npos) << error;

    // A dot stored as one point, and a character of one tap.
    write({{U'丶', {{{500, 600}}}}, {U'一', characters_.at(U'一')}, {U'丿', {{{0, 0}}}}});
    // A character of one point has a box without width or height, and must neither stop the build
    // nor upset the ranking of the others.
    const CharacterRecogniser scant = open();
    EXPECT_EQ(scant.rank(characters_.at(U'一')).at(0).codePoint, U'一');
    EXPECT_EQ(scant.rank({{{510, 590}}}).size(), 3u);
}

TEST_F(RecogniserTest, PackageListIsOptionalAndOnlyItsSingleCharactersCount) {
    std::filesystem::create_directories(folder_.file("package/strokes"));
    std::string error;
    EXPECT_FALSE(CharacterRecogniser::openPackage(folder_.file("package"), error));
    EXPECT_NE(error.find(MedianFile::kPackagePath), std::string::npos) << error;

    characters_[U'兦'] = characters_.at(U'人');
    // With the fixture's own file gone, what follows can only have been read from the package
    // folder.
    std::filesystem::remove(medians_);
    std::string writeError;
    ASSERT_TRUE(MedianFile::write(folder_.file("package/strokes/medians.bin"), characters_, writeError));
    const auto unlisted = CharacterRecogniser::openPackage(folder_.file("package"), error);
    ASSERT_TRUE(unlisted) << error;
    // Two equal fits and no list, so the lower code point wins. The list written below must turn
    // this round.
    EXPECT_EQ(unlisted->rank(characters_.at(U'人')).at(0).codePoint, U'人');

    // Two characters on a line, an empty line and a byte that is not UTF-8 are to be skipped. Were
    // 人人 read as 人, then 人 would stand before 兦 and win the tie at the end.
    std::ofstream(folder_.file(std::string("package/") + CharacterRecogniser::kPreferredPath))
        << "人人\n\n\xff\n兦\n人\n";
    const auto listed = CharacterRecogniser::openPackage(folder_.file("package"), error);
    ASSERT_TRUE(listed) << error;
    EXPECT_EQ(listed->rank(characters_.at(U'人')).at(0).codePoint, U'兦');
}

// The index is built once: read back from the package's file or the cache
// when it was built from the same medians and list, built afresh otherwise.
TEST_F(RecogniserTest, TheBuiltIndexIsReadBackOnlyWhenItsSourcesAreTheSame) {
    const std::string preferred = folder_.file("preferred.txt");
    // The unnamed stream is closed at the end of the statement, so the text is in the file before
    // anything reads it.
    std::ofstream(preferred) << "入\n";
    const std::string cache = folder_.file("cache/recogniser.idx");
    std::string error;
    const auto built = CharacterRecogniser::open(medians_, preferred, error, cache);
    ASSERT_TRUE(built) << error;
    ASSERT_TRUE(std::filesystem::exists(cache));
    // The stamp is worked out from the medians and the list together; load takes it to tell
    // whether an index was built from the same sources.
    const uint64_t stamp = CharacterRecogniser::sourceStamp(medians_, preferred);
    const auto read = CharacterRecogniser::load(cache, stamp, error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->size(), built->size());
    for (const char* character : kCharacters) {
        const auto writing = characters_.at(codePoint(character));
        const auto a = built->rank(writing), b = read->rank(writing);
        ASSERT_EQ(a.size(), b.size()) << character;
        for (size_t i = 0; i < a.size(); ++i) {
            EXPECT_EQ(a[i].codePoint, b[i].codePoint) << character;
            // Compared exactly, not nearly: an index read back must give the very scores of the
            // one it was written from.
            EXPECT_EQ(a[i].score, b[i].score) << character;
        }
    }

    // Another list (or other medians): the index no longer belongs to them.
    std::ofstream(preferred) << "人\n";
    const uint64_t changed = CharacterRecogniser::sourceStamp(medians_, preferred);
    EXPECT_NE(changed, stamp);
    error.clear();
    EXPECT_FALSE(CharacterRecogniser::load(cache, changed, error));
    // An index that is merely out of date gives no recogniser and no error, whereas a damaged one,
    // further down, gives an error naming the file. Callers can tell the two apart by this.
    EXPECT_TRUE(error.empty()) << error;
    const auto rebuilt = CharacterRecogniser::open(medians_, preferred, error, cache);
    ASSERT_TRUE(rebuilt) << error;
    // 人 is now the preferred character, yet 入 written as stored still comes first: the list
    // settles ties and does not outweigh a better fit.
    EXPECT_EQ(rebuilt->rank(characters_.at(U'入')).at(0).codePoint, U'入');
    EXPECT_TRUE(CharacterRecogniser::load(cache, changed, error)) << "the cache was written afresh";

    // A damaged index is said to be damaged and is built around.
    const auto bytes = std::filesystem::file_size(cache);
    // Each size is smaller than the one before, so the file is cut short whether or not the open
    // at the end of the loop has written it afresh.
    for (const auto size : {bytes - 1, uintmax_t{30}, uintmax_t{3}}) {
        std::filesystem::resize_file(cache, size);
        error.clear();
        EXPECT_FALSE(CharacterRecogniser::load(cache, changed, error)) << size;
        EXPECT_NE(error.find(cache), std::string::npos) << size;
        error.clear();
        EXPECT_TRUE(CharacterRecogniser::open(medians_, preferred, error, cache)) << error;
    }
    // An unwritable cache only costs the next run the build.
    error.clear();
    EXPECT_TRUE(CharacterRecogniser::open(medians_, preferred, error, "/proc/no/such/recogniser.idx")) << error;
}

} // namespace
