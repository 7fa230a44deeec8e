#include "review/FsrsScheduler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

using review::FsrsScheduler;
using review::MemoryState;
using review::Rating;

namespace {

// The worked examples below take their figures from the default parameters:
// w2 = 3.173, w4 = 7.1949, w5 = 0.5345, w6 = 1.4604, w7 = 0.0046,
// w8 = 1.54575, w9 = 0.1192, w10 = 1.01925, w11 = 1.9395, w12 = 0.11,
// w13 = 0.29605, w14 = 2.2698, w17 = 0.51655, w18 = 0.6621.
constexpr double kTolerance = 1e-4;

TEST(FsrsSchedulerTest, FirstAnswerStartsFromTheInitialFormulas) {
    const FsrsScheduler fsrs;
    // S0(G) = w[G-1].
    EXPECT_DOUBLE_EQ(fsrs.initialStability(Rating::Again), 0.40255);
    EXPECT_DOUBLE_EQ(fsrs.initialStability(Rating::Easy), 15.69105);
    // D0(1) = 7.1949 - e^0 + 1 = 7.1949
    // D0(3) = 7.1949 - e^(0.5345 * 2) + 1 = 8.1949 - e^1.069 = 8.1949 - 2.912466 = 5.282434
    // D0(4) = 8.1949 - e^(0.5345 * 3) = 8.1949 - e^1.6035 = 8.1949 - 4.970398 = 3.224502
    EXPECT_NEAR(fsrs.initialDifficulty(Rating::Again), 7.1949, kTolerance);
    EXPECT_NEAR(fsrs.initialDifficulty(Rating::Good), 5.282434, kTolerance);
    EXPECT_NEAR(fsrs.initialDifficulty(Rating::Easy), 3.224502, kTolerance);
    // At retention 0.9 the interval is S itself: S / (19/81) * (0.9^-2 - 1) = S.
    // A new card answered again (S = 0.40) still waits one day.
    EXPECT_EQ(fsrs.interval(3.173), 3);
    EXPECT_EQ(fsrs.interval(0.40255), 1);
    EXPECT_EQ(fsrs.interval(1e9), FsrsScheduler::kDefaultMaximumInterval);
}

TEST(FsrsSchedulerTest, RetrievabilityFollowsThePowerCurve) {
    // R(t, S) = (1 + 19/81 * t / S)^-0.5: 0.9 after S days, 1 at once.
    EXPECT_DOUBLE_EQ(FsrsScheduler::retrievability(0, 5), 1.0);
    EXPECT_NEAR(FsrsScheduler::retrievability(5, 5), 0.9, 1e-12);
    // t = 3, S = 3.173: 1 + 0.234568 * 0.945477 = 1.221779, ^-0.5 = 0.904698
    EXPECT_NEAR(FsrsScheduler::retrievability(3, 3.173), 0.904698, kTolerance);
}

TEST(FsrsSchedulerTest, GoodThenGoodThenAgainByHand) {
    const FsrsScheduler fsrs;
    // Day 0, good: S = 3.173, D = 5.282434, due in 3 days.
    const MemoryState first = fsrs.next(std::nullopt, 0, Rating::Good);
    EXPECT_NEAR(first.stability, 3.173, kTolerance);
    EXPECT_NEAR(first.difficulty, 5.282434, kTolerance);

    // Day 3, good, R = 0.904698:
    //   e^w8 = 4.691489, (11 - D) = 5.717566, S^-w9 = 3.173^-0.1192 = 0.871414,
    //   e^(w10 (1 - R)) - 1 = e^(1.01925 * 0.095302) - 1 = 0.102011
    //   S' = 3.173 * (1 + 4.691489 * 5.717566 * 0.871414 * 0.102011) = 3.173 * 3.384471 = 10.738926
    //   D' = 0.0046 * 3.224502 + 0.9954 * 5.282434 = 5.272968 (good takes no step)
    const MemoryState second = fsrs.next(first, 3, Rating::Good);
    EXPECT_NEAR(second.stability, 10.738926, kTolerance);
    EXPECT_NEAR(second.difficulty, 5.272968, kTolerance);
    EXPECT_EQ(fsrs.interval(second.stability), 11);

    // Day 14, again, R = (1 + 0.234568 * 11 / 10.738926)^-0.5 = 0.897929:
    //   long term: 1.9395 * 5.272968^-0.11 * ((11.738926)^0.29605 - 1) * e^(2.2698 * 0.102071)
    //            = 1.9395 * 0.832864 * 1.073306 * 1.260718 = 2.185775
    //   short-term cap: 10.738926 / e^(0.51655 * 0.6621) = 10.738926 / 1.407771 = 7.628318
    //   D' = 5.272968 + 2.9208 * (10 - 5.272968) / 9 = 6.807047,
    //   then 0.0046 * 3.224502 + 0.9954 * 6.807074 = 6.790568
    const MemoryState third = fsrs.next(second, 11, Rating::Again);
    EXPECT_NEAR(third.stability, 2.185775, kTolerance);
    EXPECT_NEAR(third.difficulty, 6.790568, kTolerance);
    EXPECT_EQ(fsrs.interval(third.stability), 2);
}

TEST(FsrsSchedulerTest, SameDayAnswersUseTheShortTermFormula) {
    const FsrsScheduler fsrs;
    const MemoryState first = fsrs.next(std::nullopt, 0, Rating::Good);
    // S' = S e^(w17 (G - 3 + w18)): good e^(0.51655 * 0.6621) = 1.407771,
    // hard e^(0.51655 * -0.3379) = 0.839841.
    EXPECT_NEAR(fsrs.next(first, 0, Rating::Good).stability, 3.173 * 1.407771, kTolerance);
    EXPECT_NEAR(fsrs.next(first, 0, Rating::Hard).stability, 3.173 * 0.839841, kTolerance);
    // Difficulty moves as on any other day: hard steps up by w6 (10 - D) / 9.
    EXPECT_GT(fsrs.next(first, 0, Rating::Hard).difficulty, first.difficulty);
}

TEST(FsrsSchedulerTest, IntervalsGrowOverGoodAnswersAndFallAfterAgain) {
    const FsrsScheduler fsrs;
    std::optional<MemoryState> memory;
    int64_t elapsed = 0;
    std::vector<int> intervals;
    for (int answer = 0; answer < 8; ++answer) {
        memory = fsrs.next(memory, elapsed, Rating::Good);
        intervals.push_back(fsrs.interval(memory->stability));
        elapsed = intervals.back();
    }
    for (size_t i = 1; i < intervals.size(); ++i) EXPECT_GT(intervals[i], intervals[i - 1]) << i;
    const MemoryState lapsed = fsrs.next(memory, elapsed, Rating::Again);
    EXPECT_LT(fsrs.interval(lapsed.stability), intervals.back());
    EXPECT_GT(lapsed.difficulty, memory->difficulty);
}

TEST(FsrsSchedulerTest, EasyIsDueLaterThanGoodAndHardSooner) {
    const FsrsScheduler fsrs;
    const std::optional<MemoryState> start;
    EXPECT_GT(fsrs.interval(fsrs.next(start, 0, Rating::Easy).stability),
              fsrs.interval(fsrs.next(start, 0, Rating::Good).stability));
    const MemoryState known = fsrs.next(fsrs.next(start, 0, Rating::Good), 3, Rating::Good);
    const int hard = fsrs.interval(fsrs.next(known, 11, Rating::Hard).stability);
    const int good = fsrs.interval(fsrs.next(known, 11, Rating::Good).stability);
    const int easy = fsrs.interval(fsrs.next(known, 11, Rating::Easy).stability);
    EXPECT_LT(hard, good);
    EXPECT_LT(good, easy);
}

TEST(FsrsSchedulerTest, DamagedStoredStateStillSchedules) {
    const FsrsScheduler fsrs;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const MemoryState& stored : {MemoryState{nan, nan}, MemoryState{-4, 40}, MemoryState{0, 0}}) {
        const MemoryState after = fsrs.next(stored, 5, Rating::Good);
        EXPECT_TRUE(std::isfinite(after.stability));
        EXPECT_GE(after.difficulty, 1.0);
        EXPECT_LE(after.difficulty, 10.0);
        EXPECT_GE(fsrs.interval(after.stability), 1);
    }
}

} // namespace
