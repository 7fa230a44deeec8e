/*
 * Checks the paging arithmetic of Page: page count, first record, neighbouring pages and the
 * window of page numbers. The same table is run through the constructor and through the setters
 * followed by calcuate, so both ways must derive the same values.
 */
#include "app/Page.h"

#include <gtest/gtest.h>

namespace {

struct PageCase {
    const char* name;
    int current, records, perPage, scope;
    int pageCount, recordNo, last, next, prev, scopeStart, scopeLast;
};

// In "middle", page 7 with scope 10 opens the window at 7 - 5 = 2 and closes it at 2 + 10 = 12, so
// it shows eleven pages. For page 24 of 25 the window would reach 29, so it is moved back to
// 15..25. The first record is (24 - 1) * 4 = 92, counted from 0. Without pages, last and next are
// 0 while prev and the window start stay at 1.
const PageCase kPageCases[] = {
    {"no_records", 1, 0, 4, 10, 0, 0, 0, 0, 1, 1, 0},
    {"middle", 7, 100, 4, 10, 25, 24, 25, 8, 6, 2, 12},
    {"near_end_window_moves_back", 24, 100, 4, 10, 25, 92, 25, 25, 23, 15, 25},
    {"partial_last_page_rounds_up", 1, 9, 4, 10, 3, 0, 3, 2, 1, 1, 3},
    {"exact_pages", 2, 8, 4, 10, 2, 4, 2, 2, 1, 1, 2},
    {"zero_per_page_has_no_pages", 1, 10, 0, 10, 0, 0, 0, 0, 1, 1, 0},
    {"odd_scope", 10, 200, 5, 5, 40, 45, 40, 11, 9, 8, 13},
};

class PageRules : public testing::TestWithParam<PageCase> {};

void expectDerived(const Page& p, const PageCase& c) {
    EXPECT_EQ(p.getPageCount(), c.pageCount);
    EXPECT_EQ(p.getPageRecordNo(), c.recordNo);
    EXPECT_EQ(p.getFirst(), 1);
    EXPECT_EQ(p.getLast(), c.last);
    EXPECT_EQ(p.getNext(), c.next);
    EXPECT_EQ(p.getPrev(), c.prev);
    EXPECT_EQ(p.getScopeStart(), c.scopeStart);
    EXPECT_EQ(p.getScopeLast(), c.scopeLast);
}

TEST_P(PageRules, DerivedFields) {
    const PageCase& c = GetParam();
    expectDerived(Page(c.current, c.records, c.perPage, c.scope), c);
}

// Starts from unrelated inputs and plants -7 in two derived fields, so a value that calcuate fails
// to recompute shows up. The setters alone are not expected to update anything.
TEST_P(PageRules, CalcuateRecomputesFromTheFourInputs) {
    const PageCase& c = GetParam();
    Page p(1, 1000, 3, 2);
    p.setCurentPageNo(c.current);
    p.setRecordCount(c.records);
    p.setPageRecordCount(c.perPage);
    p.setScopeSize(c.scope);
    p.setNext(-7);
    p.setScopeLast(-7);
    p.calcuate();
    expectDerived(p, c);
}

INSTANTIATE_TEST_SUITE_P(Page, PageRules, testing::ValuesIn(kPageCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(Page, TwoArgumentFormUsesFourPerPageAndWindowOfTen) {
    const Page p(7, 100);
    EXPECT_EQ(p.getPageRecordCount(), 4);
    EXPECT_EQ(p.getScopeSize(), 10);
    EXPECT_EQ(p.getPageCount(), 25);
    EXPECT_EQ(p.getScopeStart(), 2);
    EXPECT_EQ(p.getScopeLast(), 12);
}

} // namespace
