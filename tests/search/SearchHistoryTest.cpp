/*
 * Checks the search history's arithmetic on positions, which count from 1 with the newest search
 * first. The history is built from database rows, and the tests use it read-only: `afterDeleting`
 * returns the position and entry to show next.
 */
#include "scenes/search/SearchHistory.h"

#include <gtest/gtest.h>

namespace {

// Three searches, newest first: 水 (id 7), 山 (id 5), 永 (id 2).
SearchHistory threeEntries() {
    return SearchHistory(
        ResultRows{{{"id", "7"}, {"font", "水"}}, {{"id", "5"}, {"font", "山"}}, {{"id", "2"}, {"font", "永"}}});
}

} // namespace

TEST(SearchHistoryTest, StepsWrapRoundBothEnds) {
    const SearchHistory history = threeEntries();
    EXPECT_EQ(history.next(3), 1);
    EXPECT_EQ(history.next(1), 2);
    // Stepping back from the first entry lands on the last, 3.
    EXPECT_EQ(history.prev(1), 3);
    EXPECT_EQ(history.prev(2), 1);
    EXPECT_EQ(history.entry(3).id, 2);
    EXPECT_EQ(history.entry(3).font, "永");
}

TEST(SearchHistoryTest, PositionsOutsideTheHistoryAreEmptyOrClamped) {
    const SearchHistory history = threeEntries();
    // Just before, just after and below zero: the entry is blank, with id 0.
    for (int k : {0, 4, -1}) {
        EXPECT_EQ(history.entry(k).id, 0) << k;
        EXPECT_EQ(history.entry(k).font, "") << k;
    }
    EXPECT_EQ(history.clamp(9), 3);
    EXPECT_EQ(history.clamp(0), 1);
    EXPECT_EQ(history.clamp(2), 2);
    // Even an empty history clamps to 1, never to 0.
    EXPECT_EQ(SearchHistory(ResultRows{}).clamp(5), 1);
}

TEST(SearchHistoryTest, DeletionShowsTheNeighbourAtItsPositionAfterTheDeletion) {
    struct Case {
        int deleted;
        int itemNo;
        int id;
    };
    // The previous entry keeps its position; the entry after a deleted first
    // one becomes first.
    for (const Case& c : {Case{2, 1, 7}, Case{3, 2, 5}, Case{1, 1, 5}}) {
        const SearchHistory::Move move = threeEntries().afterDeleting(c.deleted);
        EXPECT_EQ(move.itemNo, c.itemNo) << "deleting " << c.deleted;
        EXPECT_EQ(move.entry.id, c.id) << "deleting " << c.deleted;
    }
    const SearchHistory single(ResultRows{{{"id", "4"}, {"font", "火"}}});
    const SearchHistory::Move last = single.afterDeleting(1);
    EXPECT_EQ(last.itemNo, 1);
    EXPECT_EQ(last.entry.font, "火") << "the deleted character stays on screen";
}

TEST(SearchHistoryTest, RowWithoutItsColumnsReadsAsEmpty) {
    const SearchHistory history(ResultRows{{{"other", "x"}}});
    EXPECT_EQ(history.entry(1).id, 0);
    EXPECT_EQ(history.entry(1).font, "");
}
