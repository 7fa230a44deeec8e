// Pixel checks of the progress charts on the hand-made figures of
// tests/support/ProgressFixture.h, written out here as numbers: the bars'
// heights and widths must keep the figures' proportions, lines must sit
// where their shares say, and every bar must be its colour to the edge at
// any scale.

#include "charts/ProgressCharts.h"
#include "charts/ChartImage.h"
#include "charts/ChartPalette.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

using charts::Box;
using charts::ChartFont;
using charts::ProgressCharts;
using charts::Rgb;
namespace palette = charts::palette;

namespace {

constexpr const char* kFont = "/usr/share/fonts/truetype/arphic/ukai.ttc";
// Counted in days from 1 January 1970: 20819 to the start of 2027, plus 59 for January and
// February.
constexpr int64_t kFirstMonday = 20878; // 1 March 2027

// Covers ten days, Monday 1 March to Wednesday 10 March, so the second week is only partly inside
// the period. The counts are small enough to work out each expected bar by hand.
progress::Figures handMadeFigures() {
    progress::Figures f;
    f.firstDay = kFirstMonday;
    f.lastDay = kFirstMonday + 9;
    f.retentionTarget = 0.9;
    // After the Monday come the numbers for the studied, written well and remembered bars. The
    // last two give the retention share: 1 of 2 is 50% in the first week, 2 of 3 is two thirds in
    // the second.
    f.weeks = {{kFirstMonday, 1, 2, 1, 2, 1}, {kFirstMonday + 7, 1, 1, 1, 3, 2}};
    // The index in the inner list is the number of stars, so {0, 1, 0, 1} is one sheet with 1 star
    // and one with 3.
    f.books = {{1, {0, 1, 0, 1}}, {3, {1, 0, 1, 0}}};
    // Days without minutes stand both at the start and between the days with some, so a bar drawn
    // in the wrong slot shows.
    const int minutes[] = {0, 6, 4, 1, 0, 0, 0, 0, 7, 1};
    for (int i = 0; i < 10; ++i) f.days.push_back({kFirstMonday + i, minutes[i]});
    f.mostLapsed = {{"口", 4, 1, 1, 2, 3}, {"人", 3, 1, 1, 1, 1}};
    return f;
}

/// A span of columns holding a colour, and the rows it reaches.
struct ColourRun {
    int left, right, top, bottom; // inclusive
    int height() const { return bottom - top + 1; }
    int width() const { return right - left + 1; }
};

// A chart rendered once into RGBA bytes, with searches over them by colour. The searches index the
// bytes directly, so ok() must hold before they are used.
class Picture {
public:
    Picture(int width, int height, const std::function<void(cairo_t*)>& draw)
        : width_(width), height_(height), rgba_(charts::ChartImage::render(width, height, draw)) {}

    bool ok() const { return !rgba_.empty(); }
    bool is(int x, int y, Rgb colour) const {
        const unsigned char* p = &rgba_[(static_cast<size_t>(y) * width_ + x) * 4];
        // The tolerance of 2 steps out of 255 absorbs rounding of the colour fractions. A pixel
        // mixed from two clearly different colours at an edge falls outside it, which is how soft
        // edges are told from solid ones.
        auto near = [](unsigned char got, double want) { return std::abs(got - want * 255) <= 2; };
        return p[3] == 255 && near(p[0], colour.r) && near(p[1], colour.g) && near(p[2], colour.b);
    }
    /// Column spans holding `colour` at rows from `fromRow` down.
    std::vector<ColourRun> runs(Rgb colour, int fromRow) const {
        // Goes through the columns from left to right and notes the first and last matching row in
        // each. Neighbouring matching columns join one run, whose top and bottom widen to the
        // extremes, and a column without a match closes it. Two bars of one colour that touch
        // therefore come back as a single run, and gaps between rows within a column go unnoticed.
        std::vector<ColourRun> found;
        bool open = false;
        for (int x = 0; x < width_; ++x) {
            int top = -1, bottom = -1;
            for (int y = fromRow; y < height_; ++y)
                if (is(x, y, colour)) {
                    if (top < 0) top = y;
                    bottom = y;
                }
            if (top < 0) {
                open = false;
                continue;
            }
            if (!open) found.push_back({x, x, top, bottom});
            // Taken after the push, since growing the vector can move its elements, and used only
            // for this column.
            ColourRun& run = found.back();
            run.right = x;
            run.top = std::min(run.top, top);
            run.bottom = std::max(run.bottom, bottom);
            open = true;
        }
        return found;
    }
    /// Rows where at least `least` pixels have `colour`.
    std::vector<int> rowsWith(Rgb colour, int least) const {
        // Counts matches over the whole row, connected or not, so a broken line qualifies as well
        // as a solid one. Rows are returned from top to bottom.
        std::vector<int> rows;
        for (int y = 0; y < height_; ++y) {
            int count = 0;
            for (int x = 0; x < width_; ++x) count += is(x, y, colour);
            if (count >= least) rows.push_back(y);
        }
        return rows;
    }
    /// Dark pixels (text) within `dx` x `dy` of (x, y).
    int inkAround(int x, int y, int dx, int dy) const {
        // The window must lie inside the picture, as nothing is clipped. Around (200, 100) with 40
        // x 12 it covers columns 160 to 240 and rows 88 to 112.
        int count = 0;
        for (int row = y - dy; row <= y + dy; ++row)
            for (int column = x - dx; column <= x + dx; ++column) {
                const unsigned char* p = &rgba_[(static_cast<size_t>(row) * width_ + column) * 4];
                // Only blue decides what is dark: an opaque pixel with blue below 200 counts,
                // whatever its red and green.
                count += p[3] == 255 && p[2] < 200;
            }
        return count;
    }
    /// Pixels inside the run's box that are neither `colour` nor `other`.
    int blended(const ColourRun& run, Rgb colour, Rgb other) const {
        // Passing the same colour twice asks whether the box is solid. The box reaches to the
        // run's extremes, so a ragged edge counts as well as a mixed pixel.
        int count = 0;
        for (int y = run.top; y <= run.bottom; ++y)
            for (int x = run.left; x <= run.right; ++x) count += !is(x, y, colour) && !is(x, y, other);
        return count;
    }

private:
    int width_, height_;
    std::vector<unsigned char> rgba_;
};

class ProgressChartsTest : public testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so no chart is measured with a
    // font that did not load.
    void SetUp() override { ASSERT_TRUE(font_.ok()) << font_.error(); }

    // Draws one chart, chosen by member pointer, into a box that fills the picture. The unit
    // scales the chart's own measures but not the picture, so a caller wanting the same layout at
    // another scale multiplies width and height too.
    Picture picture(double unit, int width, int height,
                    void (ProgressCharts::*chart)(cairo_t*, Box, const progress::Figures&) const,
                    const progress::Figures& figures) {
        const ProgressCharts charts(font_, unit);
        // Capturing locals by reference works because Picture renders in its constructor, before
        // this function returns.
        return Picture(width, height, [&](cairo_t* cr) {
            (charts.*chart)(cr, Box{0, 0, static_cast<double>(width), static_cast<double>(height)}, figures);
        });
    }

    ChartFont font_{kFont};
    const progress::Figures figures_ = handMadeFigures();
};

// Below the title line and the legends' swatches, above the plots.
constexpr int kBelowTitle = 20;

TEST_F(ProgressChartsTest, LearnedBarsStandInTheFiguresProportions) {
    // At 2.5 an odd number of units falls between pixels, 3 units being 7.5, so edges that are not
    // snapped to whole pixels would show as blended.
    for (double unit : {1.0, 2.5}) {
        SCOPED_TRACE(unit);
        const Picture chart = picture(unit, static_cast<int>(400 * unit), static_cast<int>(200 * unit),
                                      &ProgressCharts::learnedPerWeek, figures_);
        ASSERT_TRUE(chart.ok());
        const int from = static_cast<int>(kBelowTitle * unit);
        const auto studied = chart.runs(palette::kStudied, from);
        const auto written = chart.runs(palette::kWrittenWell, from);
        const auto remembered = chart.runs(palette::kRemembered, from);
        ASSERT_EQ(studied.size(), 2u);
        ASSERT_EQ(written.size(), 2u);
        ASSERT_EQ(remembered.size(), 2u);
        // The bar for a count of one is the yardstick for the others, which keeps the test
        // independent of the axis scale. Asking for more than 20 pixels keeps the tolerance of 1
        // small beside it.
        const int one = studied[0].height();
        EXPECT_GT(one, 20);
        EXPECT_NEAR(written[0].height(), 2 * one, 1) << "two characters written well in the first week";
        for (const ColourRun* run : {&studied[1], &written[1], &remembered[0], &remembered[1]})
            EXPECT_NEAR(run->height(), one, 1);
        for (const ColourRun* run : {&studied[1], &written[0], &written[1], &remembered[0], &remembered[1]})
            EXPECT_EQ(run->bottom, studied[0].bottom) << "one baseline";
        EXPECT_LT(studied[0].right, written[0].left) << "studied, written, remembered side by side";
        EXPECT_LT(written[0].right, remembered[0].left);
        EXPECT_LT(remembered[0].right, studied[1].left) << "then the next week";
        EXPECT_EQ(chart.blended(written[0], palette::kWrittenWell, palette::kWrittenWell), 0) << "crisp edges";
    }
}

TEST_F(ProgressChartsTest, RetentionLineSitsAtItsShareBesideTheTarget) {
    const Picture chart = picture(1, 300, 200, &ProgressCharts::retention, figures_);
    ASSERT_TRUE(chart.ok());
    // A row needs 200 of the 300 columns in the grid colour, which leaves out short marks. Three
    // rows in all also means that each line is one pixel thick at this scale.
    const auto zero = chart.rowsWith(palette::kGrid, 200); // the 0%, 50% and 100% lines
    ASSERT_EQ(zero.size(), 3u);
    const double bottom = zero[2], top = zero[0];
    const auto target = chart.rowsWith(palette::kTarget, 60);
    ASSERT_FALSE(target.empty());
    // A share s lies at bottom - s * (bottom - top). With 0% at row 180 and 100% at row 30, for
    // example, 90% would be at row 45.
    EXPECT_NEAR(target.front(), bottom - 0.9 * (bottom - top), 2) << "the scheduler's 90%";
    const auto line = chart.runs(palette::kRetention, kBelowTitle);
    ASSERT_EQ(line.size(), 1u) << "one line from week to week";
    // The dots at the two weeks' centres: 50% and two thirds.
    const double first = line[0].bottom - 3.5, last = line[0].top + 3.5;
    // The line climbs from the first week to the second, so its lowest row belongs to the first
    // dot and its highest to the last. Going in by 3.5 pixels from those outer rows gives the
    // dots' centres.
    EXPECT_NEAR(first, bottom - 0.5 * (bottom - top), 2);
    EXPECT_NEAR(last, bottom - 2.0 / 3.0 * (bottom - top), 2);
}

TEST_F(ProgressChartsTest, StarBarsSplitEachBooksSheets) {
    const Picture chart = picture(1.5, 450, 300, &ProgressCharts::starsPerBook, figures_);
    ASSERT_TRUE(chart.ok());
    const int from = static_cast<int>(kBelowTitle * 1.5);
    const auto three = chart.runs(palette::kStars[3], from), one = chart.runs(palette::kStars[1], from);
    const auto two = chart.runs(palette::kStars[2], from), none = chart.runs(palette::kStars[0], from);
    ASSERT_EQ(three.size(), 1u);
    ASSERT_EQ(one.size(), 1u);
    ASSERT_EQ(two.size(), 1u);
    ASSERT_EQ(none.size(), 1u);
    // Book 1: one sheet of 3 stars, then one of 1; book 3 below: 2 stars, then 0.
    EXPECT_EQ(three[0].left, two[0].left) << "both bars start at the axis";
    // Run bounds are inclusive, so a segment ending at column 120 has its neighbour start at 121.
    EXPECT_NEAR(one[0].left, three[0].right + 1, 1) << "stacked, most stars first";
    EXPECT_NEAR(none[0].left, two[0].right + 1, 1);
    // Both books have two sheets, one in each segment, so all four segments must be equally wide.
    for (const ColourRun* run : {&one[0], &two[0], &none[0]}) EXPECT_NEAR(run->width(), three[0].width(), 1);
    EXPECT_LT(three[0].bottom, two[0].top) << "book 1 above book 3";
}

TEST_F(ProgressChartsTest, TimeBarsFollowTheMinutes) {
    const Picture chart = picture(1, 500, 140, &ProgressCharts::timePerDay, figures_);
    ASSERT_TRUE(chart.ok());
    const auto bars = chart.runs(palette::kTime, kBelowTitle);
    // The bars of 2, 3 and 4 March are separate runs, so neighbouring days must have a gap between
    // them.
    ASSERT_EQ(bars.size(), 5u) << "days without minutes show no bar";
    const double minutes[] = {6, 4, 1, 7, 1};
    // The 7 minute bar is the tallest and sets the scale: if it were 70 pixels high, the 6 minute
    // bar would have to be 60, give or take 1.5.
    const double perMinute = bars[3].height() / 7.0;
    for (size_t i = 0; i < 5; ++i) EXPECT_NEAR(bars[i].height(), minutes[i] * perMinute, 1.5) << i;
    // 14 day slots across two weeks: the 9 March bar sits 7 slots after the 2nd.
    EXPECT_NEAR(bars[3].left - bars[0].left, 7 * (bars[1].left - bars[0].left), 2);
}

TEST_F(ProgressChartsTest, NoRecordsDrawNoBars) {
    progress::Figures empty;
    empty.firstDay = kFirstMonday;
    empty.lastDay = kFirstMonday + 9;
    empty.retentionTarget = 0.9;
    // Only the Mondays are given, and the counts keep their defaults. The charts thus get a period
    // with weeks and days in it but nothing to show, while the list of books is empty altogether.
    empty.weeks = {{kFirstMonday}, {kFirstMonday + 7}};
    for (int i = 0; i < 10; ++i) empty.days.push_back({kFirstMonday + i, 0});
    const struct {
        void (ProgressCharts::*chart)(cairo_t*, Box, const progress::Figures&) const;
        Rgb colour;
    } cases[] = {{&ProgressCharts::learnedPerWeek, palette::kStudied},
                 {&ProgressCharts::learnedPerWeek, palette::kRemembered},
                 {&ProgressCharts::retention, palette::kRetention},
                 {&ProgressCharts::starsPerBook, palette::kStars[3]},
                 {&ProgressCharts::timePerDay, palette::kTime}};
    for (const auto& c : cases) {
        const Picture chart = picture(1, 400, 200, c.chart, empty);
        ASSERT_TRUE(chart.ok());
        EXPECT_TRUE(chart.runs(c.colour, kBelowTitle).empty());
        EXPECT_GT(chart.inkAround(200, 100, 40, 12), 20) << "a note says there is nothing yet";
    }
}

TEST(ShortDate, MonthAndDayWithoutZeros) {
    EXPECT_EQ(ProgressCharts::shortDate(kFirstMonday), "3/1");
    // 59 days back from 1 March is 1 January, so 60 crosses into the year before.
    EXPECT_EQ(ProgressCharts::shortDate(kFirstMonday - 60), "12/31"); // 2026-12-31
}

} // namespace
