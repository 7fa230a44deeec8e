/*
 * Feeds path strings to SvgPath::parse and checks either the segments it builds or the error text
 * it gives. Accepted paths are compared with tables of segment kinds and absolute coordinates,
 * after describe() has cut each segment down to the points its kind uses. Rejected paths must
 * yield no value and an error that contains a given phrase. The last test checks which points
 * allPoints() returns.
 */
#include "tools/strokegif/SvgPath.h"

#include <gtest/gtest.h>

using strokegif::PathSegment;
using strokegif::Point;
using strokegif::SvgPath;
using Kind = PathSegment::Kind;

namespace {

// A segment written as its kind and the points it uses, for compact tables.
struct Expected {
    Kind kind;
    std::vector<Point> points;
};

std::vector<Expected> describe(const SvgPath& path) {
    std::vector<Expected> out;
    for (const PathSegment& s : path.segments()) {
        // How many entries of the points array count depends on the kind: none for Close, a
        // control point and an end for QuadTo, two control points and an end for CubicTo, and a
        // single end point for a move or a line. Copying more would bring unused entries into the
        // comparison.
        const int used = s.kind == Kind::Close ? 0 : s.kind == Kind::QuadTo ? 2 : s.kind == Kind::CubicTo ? 3 : 1;
        out.push_back({s.kind, std::vector<Point>(s.points, s.points + used)});
    }
    return out;
}

struct GoodCase {
    const char* name;
    const char* data;
    std::vector<Expected> expected;
};

class SvgPathGood : public testing::TestWithParam<GoodCase> {};

// The table also pins down how numbers are split. In "M-1-2.5.5-1" a sign or a second decimal
// point starts a new number, giving -1, -2.5, 0.5 and -1; the first pair is the move and the
// second becomes a line. H and V take the coordinate they lack from the pen, so "H 50" from 5,5
// ends at 50,5.
TEST_P(SvgPathGood, ParsesToAbsoluteSegments) {
    const GoodCase& c = GetParam();
    std::string error;
    const std::optional<SvgPath> path = SvgPath::parse(c.data, error);
    ASSERT_TRUE(path) << error;
    const std::vector<Expected> got = describe(*path);
    // The sizes are asserted, not just expected, because the loops below index both lists
    // together.
    ASSERT_EQ(got.size(), c.expected.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].kind, c.expected[i].kind) << "segment " << i;
        ASSERT_EQ(got[i].points.size(), c.expected[i].points.size()) << "segment " << i;
        for (size_t k = 0; k < got[i].points.size(); ++k) {
            // This comparison allows a few units in the last place, so a parsed "-3E-1" need not
            // match the literal -0.3 bit for bit.
            EXPECT_DOUBLE_EQ(got[i].points[k].x, c.expected[i].points[k].x) << "segment " << i << " point " << k;
            EXPECT_DOUBLE_EQ(got[i].points[k].y, c.expected[i].points[k].y) << "segment " << i << " point " << k;
        }
    }
}

// Relative commands count from the pen where the command starts. In the second case the pen is at
// 15,25 when "q 1 1 2 0" begins, so the control point is 16,26 and the end 17,25, and the cubic
// then counts all three of its points from 17,25. Closing returns the pen to the start of the
// subpath: after "M 100 100 L 200 100 Z", "m 10 10" lands on 110,110 and not 210,110.
INSTANTIATE_TEST_SUITE_P(
    Table, SvgPathGood,
    testing::Values(
        GoodCase{"AbsoluteData",
                 "M 518 382 Q 572 385 623 389 L 480 434 C 1 2 3 4 5 6 Z",
                 {{Kind::MoveTo, {{518, 382}}},
                  {Kind::QuadTo, {{572, 385}, {623, 389}}},
                  {Kind::LineTo, {{480, 434}}},
                  {Kind::CubicTo, {{1, 2}, {3, 4}, {5, 6}}},
                  {Kind::Close, {}}}},
        GoodCase{"RelativeCommandsFollowThePen",
                 "m 10 20 l 5 5 q 1 1 2 0 c 1 0 2 0 3 3 z",
                 {{Kind::MoveTo, {{10, 20}}},
                  {Kind::LineTo, {{15, 25}}},
                  {Kind::QuadTo, {{16, 26}, {17, 25}}},
                  {Kind::CubicTo, {{18, 25}, {19, 25}, {20, 28}}},
                  {Kind::Close, {}}}},
        GoodCase{"RelativeMoveAfterCloseStartsAtSubpathStart",
                 "M 100 100 L 200 100 Z m 10 10 l 1 1",
                 {{Kind::MoveTo, {{100, 100}}},
                  {Kind::LineTo, {{200, 100}}},
                  {Kind::Close, {}},
                  {Kind::MoveTo, {{110, 110}}},
                  {Kind::LineTo, {{111, 111}}}}},
        GoodCase{"ExtraPairsAfterMoveAreLines",
                 "M 0 0 10 0 10 10 m 1 1 2 2",
                 {{Kind::MoveTo, {{0, 0}}},
                  {Kind::LineTo, {{10, 0}}},
                  {Kind::LineTo, {{10, 10}}},
                  {Kind::MoveTo, {{11, 11}}},
                  {Kind::LineTo, {{13, 13}}}}},
        GoodCase{"RepeatedCurveArguments",
                 "M0,0Q1,1,2,2,3,3,4,4",
                 {{Kind::MoveTo, {{0, 0}}}, {Kind::QuadTo, {{1, 1}, {2, 2}}}, {Kind::QuadTo, {{3, 3}, {4, 4}}}}},
        GoodCase{"CompactNumbers",
                 "M-1-2.5.5-1L1e2,-3E-1",
                 {{Kind::MoveTo, {{-1, -2.5}}}, {Kind::LineTo, {{0.5, -1}}}, {Kind::LineTo, {{100, -0.3}}}}},
        GoodCase{"HorizontalAndVertical",
                 "M 5 5 H 50 v 10 h -5 V 0",
                 {{Kind::MoveTo, {{5, 5}}},
                  {Kind::LineTo, {{50, 5}}},
                  {Kind::LineTo, {{50, 15}}},
                  {Kind::LineTo, {{45, 15}}},
                  {Kind::LineTo, {{45, 0}}}}},
        GoodCase{"PlusSignAndSurroundingSpace",
                 "  \n\tM +1 +2 L 3 4  ",
                 {{Kind::MoveTo, {{1, 2}}}, {Kind::LineTo, {{3, 4}}}}}),
    [](const testing::TestParamInfo<GoodCase>& testCase) { return std::string(testCase.param.name); });

struct BadCase {
    const char* name;
    const char* data;
    const char* message; // part of the error text
};

class SvgPathBad : public testing::TestWithParam<BadCase> {};

TEST_P(SvgPathBad, IsRejectedWithAReason) {
    const BadCase& c = GetParam();
    std::string error;
    EXPECT_FALSE(SvgPath::parse(c.data, error));
    // Only a part of the message is compared, so each row states just the reason that matters and
    // the rest of the wording can change.
    EXPECT_NE(error.find(c.message), std::string::npos) << "error was: " << error;
}

// Offsets count from 0, so the x in "M 1 2 L 3 x" is at 10. Commas are separators like spaces,
// which makes "  , " an empty path. A command needs its full set of numbers: Q takes four and "Q 3
// 4 5" has three. The message quotes the letter as written, so a relative cubic is reported as
// 'c'. 1e999 is beyond the range of a double and must be refused, not turned into infinity.
INSTANTIATE_TEST_SUITE_P(
    Table, SvgPathBad,
    testing::Values(BadCase{"Empty", "", "empty path"}, BadCase{"OnlySpaces", "  , ", "empty path"},
                    BadCase{"DoesNotStartWithMove", "L 1 2", "does not start with a move"},
                    BadCase{"NumbersFirst", "1 2 L 3 4", "number without a command"},
                    BadCase{"UnknownCommand", "M 1 2 X 3 4", "unknown path command 'X'"},
                    BadCase{"ArcIsNotUsedByOutlines", "M 1 2 A 1 1 0 0 1 3 4", "unknown path command 'A'"},
                    BadCase{"MissingCoordinate", "M 1 2 L 3", "missing or malformed number for 'L'"},
                    BadCase{"TruncatedCurve", "M 1 2 Q 3 4 5", "missing or malformed number for 'Q'"},
                    BadCase{"CubicWithTooFewNumbers", "M 0 0 c 1 2 3 4", "missing or malformed number for 'c'"},
                    BadCase{"NumberAfterClose", "M 0 0 L 1 1 Z 5 5", "number without a command"},
                    BadCase{"LoneSign", "M 1 - L 2 2", "missing or malformed number for 'M'"},
                    BadCase{"HugeNumber", "M 1e999 2", "missing or malformed number"},
                    BadCase{"ErrorNamesTheOffset", "M 1 2 L 3 x", "at offset 10"}),
    [](const testing::TestParamInfo<BadCase>& testCase) { return std::string(testCase.param.name); });

TEST(SvgPath, AllPointsIncludesControlPointsSoTheBoundsEncloseTheCurve) {
    std::string error;
    const std::optional<SvgPath> path = SvgPath::parse("M 0 0 Q 50 100 100 0 Z", error);
    ASSERT_TRUE(path) << error;
    const std::vector<Point> points = path->allPoints();
    // The move, the control point and the curve's end make three; the close adds none.
    ASSERT_EQ(points.size(), 3u);
    // The curve itself only rises to y = 50, halfway to its control point. A Bezier curve stays
    // inside the hull of its points, so bounds taken from them can be too large but never cut it
    // off.
    EXPECT_DOUBLE_EQ(points[1].y, 100);
}

} // namespace
