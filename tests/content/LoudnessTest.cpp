// Levelling the syllables: reading sox's measurement, the median, the gain.

#include "tools/fayin/Loudness.h"

#include <gtest/gtest.h>

namespace {

// The sample holds both an RMS lev and an RMS Pk line, so -13.35 shows the level is taken from the
// right one.
TEST(Loudness, ReadsTheRmsLevelOfSoxStats) {
    const char* stats = "DC offset   0.000033\nPk lev dB      -1.02\nRMS lev dB    -13.35\nRMS Pk dB     -8.10\n";
    ASSERT_TRUE(content::Loudness::rmsLevel(stats));
    EXPECT_DOUBLE_EQ(*content::Loudness::rmsLevel(stats), -13.35);
    EXPECT_FALSE(content::Loudness::rmsLevel("RMS lev dB      -inf\n")); // a silent file
    EXPECT_FALSE(content::Loudness::rmsLevel("sox FAIL formats: can't open input file"));
}

// The gain is the median minus the level: -13.3 - (-18.3) gives 5.0. Levels 0.9 dB away on either
// side get 0, while 2 dB away is corrected. An even count averages the middle two.
TEST(Loudness, LevelsToTheMedianOutsideTheTolerance) {
    EXPECT_DOUBLE_EQ(content::Loudness::median({-12, -20, -13}), -13);
    EXPECT_DOUBLE_EQ(content::Loudness::median({-12, -14}), -13);
    EXPECT_DOUBLE_EQ(content::Loudness::median({}), 0);
    const struct { double level, gain; } cases[] = {{-13.3, 0}, {-14.2, 0}, {-12.4, 0}, {-18.3, 5.0}, {-11.3, -2.0}};
    for (const auto& c : cases) {
        EXPECT_NEAR(content::Loudness::gainFor(c.level, -13.3), c.gain, 1e-9) << c.level;
    }
}

} // namespace
