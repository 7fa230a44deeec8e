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

} // namespace
