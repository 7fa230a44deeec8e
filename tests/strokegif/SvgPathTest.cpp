/*
 * Checks SvgPath from text to polygons. Two tables drive the parser: good paths are compared
 * segment by segment with absolute coordinates, and bad ones must fail with a telling message. The
 * remaining tests take a parsed path further, to the list of all its points and to the flattened
 * polygons, whose distance from the true curves is measured with distanceToPolygon.
 */
#include "tools/strokegif/SvgPath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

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

// Reduces a parsed path to the form the table uses, keeping only the points that belong to each
// kind.
std::vector<Expected> describe(const SvgPath& path) {
    std::vector<Expected> out;
    for (const PathSegment& s : path.segments()) {
        // Close uses no point, a quadratic its control and end points, a cubic two controls and an
        // end, and a move or line just one. Copying more would compare slots that have no meaning
        // for the kind.
        const int used = s.kind == Kind::Close ? 0 : s.kind == Kind::QuadTo ? 2 : s.kind == Kind::CubicTo ? 3 : 1;
        out.push_back({s.kind, std::vector<Point>(s.points, s.points + used)});
    }
    return out;
}

// The name becomes part of the test's name, so it must be unique in the table and made of letters,
// digits or underscores.
struct GoodCase {
    const char* name;
    const char* data;
    std::vector<Expected> expected;
};

class SvgPathGood : public testing::TestWithParam<GoodCase> {};

TEST_P(SvgPathGood, ParsesToAbsoluteSegments) {
    const GoodCase& c = GetParam();
    std::string error;
    const std::optional<SvgPath> path = SvgPath::parse(c.data, error);
    ASSERT_TRUE(path) << error;
    const std::vector<Expected> got = describe(*path);
    // The sizes are asserted, here and for the points below, because the loops index both lists
    // together.
    ASSERT_EQ(got.size(), c.expected.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].kind, c.expected[i].kind) << "segment " << i;
        ASSERT_EQ(got[i].points.size(), c.expected[i].points.size()) << "segment " << i;
        for (size_t k = 0; k < got[i].points.size(); ++k) {
            EXPECT_DOUBLE_EQ(got[i].points[k].x, c.expected[i].points[k].x) << "segment " << i << " point " << k;
            EXPECT_DOUBLE_EQ(got[i].points[k].y, c.expected[i].points[k].y) << "segment " << i << " point " << k;
        }
    }
}

// Relative curve points all count from the pen at the start of their segment: from (15, 25), "q 1
// 1 2 0" gives (16, 26) and (17, 25). Z takes the pen back to the start of the subpath, so the "m
// 10 10" after it lands on (110, 110) and not (210, 110). Pairs after the first of a move are
// lines, relative if the move was. In "-1-2.5.5-1" a sign or a second decimal point begins a new
// number, giving -1, -2.5, 0.5 and -1.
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
    // Only a part of the text has to match, so the wording round it may change.
    EXPECT_NE(error.find(c.message), std::string::npos) << "error was: " << error;
}

// Commas count as space, so "  , " is as empty as "". Numbers may repeat the command before them,
// but not Z, hence the error in "Z 5 5". A number too large for a double is refused and not read
// as infinity. Offsets count from 0: in "M 1 2 L 3 x" the x is at 10.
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
    // One point from the move and two from the curve; Z adds none. The control point at y 100 is
    // kept although the curve itself rises only to 50, because a curve never leaves the hull of
    // its control points.
    ASSERT_EQ(points.size(), 3u);
    EXPECT_DOUBLE_EQ(points[1].y, 100);
}

// Distance from p to the nearest edge of a closed polygon.
double distanceToPolygon(Point p, const std::vector<Point>& polygon) {
    // Larger than any distance in these tests; a polygon without points would return it unchanged.
    double nearest = 1e9;
    for (size_t i = 0; i < polygon.size(); ++i) {
        // The index wraps so that the last point is joined to the first, an edge the polygon
        // leaves implied.
        const Point a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        const double dx = b.x - a.x, dy = b.y - a.y, length2 = dx * dx + dy * dy;
        // t is where p falls along the edge, held to 0..1 so that beyond either end the distance
        // is to the corner. An edge of no length counts as a point, which avoids dividing by zero.
        const double t = length2 == 0 ? 0 : std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0, 1.0);
        nearest = std::min(nearest, std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy));
    }
    return nearest;
}

// The printed outlines are these polygons: every point of the true curve
// must lie within the tolerance of them, with few points for a gentle curve.
TEST(SvgPath, FlattenedCurvesStayWithinTheTolerance) {
    std::string error;
    const auto path = SvgPath::parse("M 0 0 Q 500 800 1000 0 C 900 -300 100 -300 0 0 Z", error);
    ASSERT_TRUE(path) << error;
    const auto polygons = path->flattened(3);
    ASSERT_EQ(polygons.size(), 1u);
    const std::vector<Point>& polygon = polygons[0];
    // The lower limit catches curves cut down to a few chords, the upper one needless points.
    EXPECT_GT(polygon.size(), 10u);
    EXPECT_LT(polygon.size(), 80u);
    EXPECT_FALSE(polygon.front().x == polygon.back().x && polygon.front().y == polygon.back().y)
        << "the closing point is implied";
    for (int i = 0; i <= 200; ++i) {
        const double t = i / 200.0, u = 1 - t;
        // The Bézier formulas of the two curves in the path, without the terms that are zero
        // because a point or coordinate is 0. At t = 0.5 the first gives (500, 400), its highest
        // point.
        const Point quad{2 * u * t * 500 + t * t * 1000, 2 * u * t * 800};
        const Point cubic{u * u * u * 1000 + 3 * u * u * t * 900 + 3 * u * t * t * 100,
                          3 * u * u * t * -300 + 3 * u * t * t * -300};
        // The tolerance asked for is 3; the extra 0.01 leaves room for rounding.
        EXPECT_LE(distanceToPolygon(quad, polygon), 3.01) << "t " << t;
        EXPECT_LE(distanceToPolygon(cubic, polygon), 3.01) << "t " << t;
    }
}

TEST(SvgPath, FlattenedSubpathsAreSeparatePolygons) {
    std::string error;
    // Two squares; after Z a line starts a third polygon at the second square's start.
    const auto path = SvgPath::parse("M 0 0 L 10 0 L 10 10 L 0 10 Z M 20 20 l 5 0 l 0 5 Z l -5 0", error);
    ASSERT_TRUE(path) << error;
    const auto polygons = path->flattened(1);
    ASSERT_EQ(polygons.size(), 3u);
    // Four corners and no fifth point, since the return to the start is not stored.
    EXPECT_EQ(polygons[0].size(), 4u);
    EXPECT_EQ(polygons[1].size(), 3u);
    // The line after the second Z runs from (20, 20) to (15, 20), so this polygon has two points
    // though no move began it.
    ASSERT_EQ(polygons[2].size(), 2u);
    EXPECT_DOUBLE_EQ(polygons[2][0].x, 20);
    EXPECT_DOUBLE_EQ(polygons[2][1].x, 15);
}

} // namespace
