#include "strokes/StarRule.h"

#include <gtest/gtest.h>

namespace {

struct StarCase {
    int expected;
    int drawn;
    int wrong;
    int stars;
};

TEST(StarRule, StarsFollowCountAndWrongStrokes) {
    const StarCase cases[] = {
        {5, 5, 0, 3},                                                // all right
        {5, 5, 2, 2},                                                // a quarter of 5 rounded up is 2
        {5, 5, 3, 1},                                                // more wrong than that, but every stroke written
        {8, 8, 2, 2},                                                // exactly a quarter
        {8, 8, 3, 1},  {2, 2, 1, 2},                                 // 人 with one stroke wrong
        {1, 1, 1, 2},                                                // a quarter of one stroke rounds up to one
        {5, 4, 0, 1},                                                // one stroke missing: the count does not match
        {5, 6, 0, 1},                                                // one stroke too many
        {5, 3, 0, 1},                                                // at least half written
        {4, 2, 2, 1},                                                // exactly half, all wrong
        {5, 2, 0, 0},                                                // less than half
        {15, 7, 0, 0}, {15, 15, 4, 2}, {15, 15, 5, 1}, {3, 0, 0, 0}, // nothing written
        {0, 0, 0, 0},                                                // a character without strokes earns nothing
    };
    for (const StarCase& c : cases)
        EXPECT_EQ(strokes::StarRule::stars(c.expected, c.drawn, c.wrong), c.stars)
            << c.expected << " expected, " << c.drawn << " drawn, " << c.wrong << " wrong";
}

} // namespace
