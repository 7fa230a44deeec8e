// The matcher's rules on small hand-made strokes; the rates on generated
// writing are in StrokeJudgingRatesTest.

#include "strokes/StrokeMatcher.h"
#include "strokes/StrokeGeometry.h"
#include "tests/strokes/StrokeData.h"

#include <gtest/gtest.h>

namespace {

using strokes::CharacterMedians;
using strokes::Polyline;
using strokes::StrokeGeometry;
using strokes::StrokeMatcher;
using strokes::Verdict;

// 十: a horizontal, then a vertical written downwards.
const CharacterMedians kTen = {{{150, 450}, {874, 450}}, {{512, 850}, {512, -50}}};

TEST(StrokeMatcher, SamplingDensityDoesNotChangeTheVerdict) {
    const CharacterMedians medians = strokestest::dataMedians("永");
    for (const int points : {2, 5, 24, 300}) {
        StrokeMatcher matcher(medians);
        for (const Polyline& stroke : medians)
            EXPECT_EQ(matcher.addStroke(StrokeGeometry::resample(stroke, points)).verdict, Verdict::Ok) << points;
        EXPECT_EQ(matcher.stars(), 3) << points;
    }
}

TEST(StrokeMatcher, EachFaultOfASmallCharacterIsNamed) {
    const struct {
        const char* name;
        Polyline first;
        Verdict verdict;
        int stroke;
    } cases[] = {
        {"right", {{160, 460}, {520, 455}, {860, 440}}, Verdict::Ok, 0},
        {"right to left", {{874, 450}, {150, 450}}, Verdict::Direction, 0},
        {"too high", {{150, 800}, {874, 800}}, Verdict::Place, 0},
        {"a third of the way", {{150, 450}, {390, 450}}, Verdict::Short, 0},
        {"a loop", {{150, 450}, {500, 800}, {874, 450}, {500, 100}, {150, 450}}, Verdict::Shape, 0},
        {"the vertical first", {{512, 840}, {512, -40}}, Verdict::Order, 1},
        {"a tap", {{512, 450}}, Verdict::Short, 0},
    };
    for (const auto& c : cases) {
        StrokeMatcher matcher(kTen);
        const auto judgement = matcher.addStroke(c.first);
        EXPECT_EQ(judgement.verdict, c.verdict) << c.name;
        EXPECT_EQ(judgement.stroke, c.stroke) << c.name;
    }
}

TEST(StrokeMatcher, APassingStrokeSaysHowCloseItCame) {
    // The same right stroke drawn further and further off: it still passes,
    // each time a worse fit; a stroke that fails says nothing of its fit.
    double previous = -1;
    for (const double off : {0.0, 40.0, 80.0, 120.0}) {
        StrokeMatcher matcher(kTen);
        const auto judgement = matcher.addStroke({{150, 450 + off}, {874, 450 + off}});
        ASSERT_EQ(judgement.verdict, Verdict::Ok) << off;
        EXPECT_GT(judgement.misfit, previous) << off;
        previous = judgement.misfit;
    }
    EXPECT_NEAR(StrokeMatcher::grade(kTen, kTen)[0].misfit, 0, 1e-9);
    EXPECT_EQ(StrokeMatcher::grade(kTen, {{{874, 450}, {150, 450}}})[0].misfit, 0) << "backwards";
}

TEST(StrokeMatcher, StrokesAfterTheLastAreExtraAndClearStartsOver) {
    StrokeMatcher matcher(kTen);
    matcher.addStroke(kTen[0]);
    matcher.addStroke(kTen[1]);
    EXPECT_EQ(matcher.addStroke(kTen[1]).verdict, Verdict::Extra);
    EXPECT_EQ(matcher.wrongCount(), 1);
    EXPECT_EQ(matcher.stars(), 1) << "one stroke too many";
    EXPECT_EQ(matcher.addStroke({}).verdict, Verdict::Extra);

    matcher.clear();
    EXPECT_TRUE(matcher.judgements().empty());
    EXPECT_EQ(matcher.addStroke({}).verdict, Verdict::Short) << "an empty stroke reaches nowhere";
    matcher.clear();
    matcher.addStroke(kTen[0]);
    matcher.addStroke(kTen[1]);
    EXPECT_EQ(matcher.stars(), 3);
}

TEST(StrokeMatcher, AStrokeAlreadyWrittenIsNotTakenForOneOutOfTurn) {
    // 二 written top, top again: the second copy lies on a stroke already
    // written right, so it is in the wrong place, not out of order.
    const CharacterMedians two = {{{250, 650}, {774, 650}}, {{120, 200}, {904, 200}}};
    const auto verdicts = StrokeMatcher::grade(two, {two[0], two[0]});
    EXPECT_EQ(verdicts[0].verdict, Verdict::Ok);
    EXPECT_EQ(verdicts[1].verdict, Verdict::Place);
    // Bottom first: out of order, then the top one is out of order too.
    const auto swapped = StrokeMatcher::grade(two, {two[1], two[0]});
    EXPECT_EQ(swapped[0].verdict, Verdict::Order);
    EXPECT_EQ(swapped[0].stroke, 1);
    EXPECT_EQ(swapped[1].verdict, Verdict::Order);
    EXPECT_EQ(swapped[1].stroke, 0);
}

// Each stroke on its own fits; how it stands to the others does not.
TEST(StrokeMatcher, StrokesAreJudgedAgainstTheirNeighbours) {
    // 士: the top line the long one; 土 turns that round.
    const CharacterMedians scholar = {{{200, 600}, {824, 600}}, {{512, 800}, {512, 200}}, {{350, 200}, {674, 200}}};
    const CharacterMedians earth = {{{350, 600}, {674, 600}}, {{512, 800}, {512, 200}}, {{200, 200}, {824, 200}}};
    // 二 is held to its lengths like 士, with no stroke through its lines.
    const CharacterMedians two = {{{350, 600}, {674, 600}}, {{200, 200}, {824, 200}}};
    const CharacterMedians twoTurned = {{{200, 600}, {824, 600}}, {{350, 200}, {674, 200}}};
    // The same lines, each crossed by an upright of its own: lines of two
    // parts, which are sized by each part's proportions, not against each other.
    const CharacterMedians parts = {
        {{200, 600}, {824, 600}}, {{512, 700}, {512, 520}}, {{512, 280}, {512, 120}}, {{350, 200}, {674, 200}}};
    const CharacterMedians partsTurned = {
        {{350, 600}, {674, 600}}, {{512, 700}, {512, 520}}, {{512, 280}, {512, 120}}, {{200, 200}, {824, 200}}};
    // A vertical that stops at the line above it, and one that runs past it.
    const CharacterMedians stops = {{{200, 600}, {824, 600}}, {{512, 600}, {512, 100}}};
    const CharacterMedians runsPast = {{{200, 600}, {824, 600}}, {{512, 900}, {512, 100}}};
    const struct {
        const char* name;
        const CharacterMedians& asked;
        const CharacterMedians& written;
        Verdict last;
    } cases[] = {
        {"土 for 士", scholar, earth, Verdict::Length},
        {"士 for 土", earth, scholar, Verdict::Length},
        {"二 turned round", two, twoTurned, Verdict::Length},
        {"two parts' lines turned round", parts, partsTurned, Verdict::Ok},
        {"runs past for stops", stops, runsPast, Verdict::Cross},
        {"stops for runs past", runsPast, stops, Verdict::Cross},
        {"士 as asked", scholar, scholar, Verdict::Ok},
        {"stops as asked", stops, stops, Verdict::Ok},
    };
    for (const auto& c : cases) {
        StrokeMatcher matcher(c.asked);
        for (size_t i = 0; i + 1 < c.written.size(); ++i)
            EXPECT_EQ(matcher.addStroke(StrokeGeometry::resample(c.written[i], 12)).verdict, Verdict::Ok) << c.name;
        const auto last = matcher.addStroke(StrokeGeometry::resample(c.written.back(), 12));
        EXPECT_EQ(last.verdict, c.last) << c.name << " " << strokes::verdictName(last.verdict);
        EXPECT_EQ(last.stroke, static_cast<int>(c.asked.size()) - 1) << c.name;
        EXPECT_EQ(matcher.stars(), c.last == Verdict::Ok ? 3 : 2) << c.name;
        // A crossing fault says where: on the line the vertical meets.
        EXPECT_EQ(last.mark.has_value(), c.last == Verdict::Cross) << c.name;
        if (last.mark) {
            EXPECT_NEAR(last.mark->x, 512, 5) << c.name;
            EXPECT_NEAR(last.mark->y, 600, 5) << c.name;
        }
    }
}

// The place of a stroke is judged against where the strokes before it put
// the character: larger and off centre is still right, and the expected
// strokes are shown where this writing has them.
TEST(StrokeMatcher, ACharacterWrittenLargerAndOffCentreIsRight) {
    const CharacterMedians medians = strokestest::dataMedians("田");
    StrokeMatcher matcher(medians);
    const auto moved = [](const strokes::Point& p) {
        return strokes::Point{(p.x - 512) * 1.25 + 600, (p.y - 388) * 1.25 + 300};
    };
    for (const Polyline& stroke : medians) {
        Polyline drawn;
        for (const auto& p : StrokeGeometry::resample(stroke, 20)) drawn.push_back(moved(p));
        EXPECT_EQ(matcher.addStroke(drawn).verdict, Verdict::Ok);
    }
    EXPECT_EQ(matcher.stars(), 3);
    const Polyline shown = matcher.expectedInWriting(4);
    ASSERT_EQ(shown.size(), medians[4].size());
    EXPECT_NEAR(shown.front().x, moved(medians[4].front()).x, 20);
    EXPECT_NEAR(shown.front().y, moved(medians[4].front()).y, 20);
    EXPECT_TRUE(matcher.expectedInWriting(5).empty());

    // The same strokes a third of the grid away from the first ones are not.
    matcher.clear();
    matcher.addStroke(medians[0]);
    matcher.addStroke(medians[1]);
    Polyline away = medians[2];
    for (auto& p : away) p.x += 340;
    EXPECT_EQ(matcher.addStroke(away).verdict, Verdict::Place);
}

} // namespace
