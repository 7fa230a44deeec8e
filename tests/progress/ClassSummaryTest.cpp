/*
 * Checks that a class summary adds up the lapses of each character over the children, ranks the
 * sums and cuts the list at its limit.
 */
#include "progress/ClassSummary.h"

#include <gtest/gtest.h>

using progress::ChildFigures;
using progress::ClassSummary;

namespace {

ChildFigures child(const std::string& name, std::vector<progress::Lapsed> lapsed) {
    ChildFigures c{name, {}};
    c.figures.mostLapsed = std::move(lapsed);
    return c;
}

TEST(ClassSummary, TheClassForgetsMostWhatMostLapsesAndMostChildrenShare) {
    // 口: 3 + 1 by two children; 人: 4 by one; 大: 2 + 2 by two; 山: 4 by one.
    const ClassSummary summary({child("a", {{"口", 3}, {"人", 4}, {"大", 2}}), child("b", {{"口", 1}, {"大", 2}}),
                                child("c", {{"山", 4}}), child("d", {})});
    // All four sums are 4, so the number of children decides: characters shared by two come before
    // those of one child.
    const struct {
        const char* character;
        int lapses, children;
    } expected[] = {{"口", 4, 2}, {"大", 4, 2}, {"人", 4, 1}, {"山", 4, 1}};
    ASSERT_EQ(summary.mostLapsed().size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(summary.mostLapsed()[i].character, expected[i].character) << i;
        EXPECT_EQ(summary.mostLapsed()[i].lapses, expected[i].lapses) << i;
        EXPECT_EQ(summary.mostLapsed()[i].children, expected[i].children) << i;
    }
    EXPECT_EQ(summary.children()[3].name, "d") << "the children in the order given";
}

TEST(ClassSummary, TenAtMostAndStarsCountedByTheirNumber) {
    std::vector<progress::Lapsed> many;
    // Fifteen different letters, so no two entries merge and only the limit can shorten the list.
    for (int i = 0; i < 15; ++i) many.push_back({std::string(1, static_cast<char>('a' + i)), 15 - i});
    EXPECT_EQ(ClassSummary({child("a", many)}).mostLapsed().size(), ClassSummary::kMostLapsed);
    // The index in the array is the number of stars: 5 * 0 + 1 * 1 + 2 * 2 + 3 * 3 = 14.
    EXPECT_EQ(ClassSummary::starsOf({1, {5, 1, 2, 3}}), 1 + 4 + 9) << "sheets of no star add nothing";
}

} // namespace
