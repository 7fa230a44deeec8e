/*
 * Drives StrokeCoach with the calls of a writing pad: setSquare fixes the mapping between window
 * and grid, load picks the character, and begin, add and end draw one stroke and return its
 * judgement. The stroke data comes from a median file written into a temporary package folder for
 * each test. Judged strokes add up in the coach until clear.
 */
#include "app/StrokeCoach.h"
#include "engine/services/Files.h"
#include "strokes/MedianFile.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// 十 in the data's grid: a horizontal, then a vertical written downwards.
const strokes::CharacterMedians kTen = {{{150, 400}, {874, 400}}, {{512, 850}, {512, -50}}};
// The writing square: 200 x 100 window pixels from (100, 50).
const engine::Rect kSquare(100, 50, 200, 100);

class StrokeCoachTest : public testing::Test {
protected:
    // The folder, the file and the package directory must be in place, in this order, before a
    // test calls load.
    void SetUp() override {
        std::filesystem::create_directories(package_.file("strokes"));
        std::string error;
        ASSERT_TRUE(
            strokes::MedianFile::write(package_.file(strokes::MedianFile::kPackagePath), {{U'十', kTen}}, error))
            << error;
        // Files is one shared instance, so each test points it at its own folder.
        engine::Files::instance().setPackageDirectory(package_.path());
        coach_.setSquare(kSquare);
    }

    // Draws a grid polyline through the window, as a finger would.
    std::optional<strokes::Judgement> draw(const strokes::Polyline& line) {
        // The first point only begins the stroke, so a line needs a second point to count as more
        // than a tap.
        coach_.begin(coach_.toWindow(line.front()));
        for (size_t i = 1; i < line.size(); ++i) coach_.add(coach_.toWindow(line[i]));
        return coach_.end();
    }

    TemporaryFolder package_;
    StrokeCoach coach_;
};

// The square spans 1024 grid units each way, so one pixel is 5.12 units across but 10.24 upwards.
// Window point (123, 77) becomes (117.76, 152.48) and must come back unchanged.
TEST_F(StrokeCoachTest, TheWritingSquareCoversTheDataGrid) {
    const strokes::Point bottomLeft = coach_.toGrid(engine::Vec2(100, 50));
    const strokes::Point topRight = coach_.toGrid(engine::Vec2(300, 150));
    EXPECT_DOUBLE_EQ(bottomLeft.x, 0);
    EXPECT_DOUBLE_EQ(bottomLeft.y, -124);
    EXPECT_DOUBLE_EQ(topRight.x, 1024);
    EXPECT_DOUBLE_EQ(topRight.y, 900);
    const engine::Vec2 back = coach_.toWindow(coach_.toGrid(engine::Vec2(123, 77)));
    EXPECT_FLOAT_EQ(back.x, 123);
    EXPECT_FLOAT_EQ(back.y, 77);
}

TEST_F(StrokeCoachTest, StrokesAreJudgedAsTheyAreLiftedAndTapsAreNoStrokes) {
    coach_.load("十");
    ASSERT_TRUE(coach_.active());
    coach_.begin(engine::Vec2(200, 100));
    EXPECT_FALSE(coach_.end()) << "a touch that never moved left no ink";
    EXPECT_FALSE(coach_.end()) << "nothing to lift";
    EXPECT_EQ(draw(kTen[0])->verdict, strokes::Verdict::Ok);
    // Drawn from bottom to top, the second stroke has the right shape but the wrong direction. It
    // still counts as judged, and the two strokes together earn 2 stars.
    EXPECT_EQ(draw({kTen[1].back(), kTen[1].front()})->verdict, strokes::Verdict::Direction);
    EXPECT_EQ(coach_.strokesJudged(), 2u);
    EXPECT_EQ(coach_.stars(), 2);
    EXPECT_EQ(coach_.strokesJson(), "[{\"ok\": true}, {\"ok\": false, \"why\": \"direction\"}]");
    // The guide for the second stroke runs down the middle of the square.
    const std::vector<engine::Vec2> guide = coach_.expectedStroke(1);
    ASSERT_EQ(guide.size(), 2u);
    // Grid x 512 is half of 1024, so 100 + 200 / 2 = 200. The y values come out near 145 and 57,
    // higher first, because window y grows upwards here.
    EXPECT_FLOAT_EQ(guide[0].x, 200);
    EXPECT_GT(guide[0].y, guide[1].y);
    // The character has two strokes, so index 2 is past the end and gives an empty guide.
    EXPECT_TRUE(coach_.expectedStroke(2).empty());

    coach_.clear();
    EXPECT_EQ(coach_.strokesJudged(), 0u);
    // After clear the character stays loaded, and the next stroke is judged as the first again.
    EXPECT_EQ(draw(kTen[0])->verdict, strokes::Verdict::Ok);

    // A finger that comes onto the pad from outside starts its stroke there.
    coach_.add(coach_.toWindow(kTen[1].front()));
    coach_.add(coach_.toWindow(kTen[1].back()));
    EXPECT_EQ(coach_.end()->verdict, strokes::Verdict::Ok);
    EXPECT_EQ(coach_.stars(), 3);
}

TEST_F(StrokeCoachTest, WithoutStrokeDataNothingIsJudged) {
    // A character missing from the file, an empty text and a text of two characters all leave the
    // coach inactive; drawing then still runs but gives no judgement.
    for (const char* character : {"永", "", "十十"}) {
        coach_.load(character);
        EXPECT_FALSE(coach_.active()) << character;
        EXPECT_FALSE(draw(kTen[0])) << character;
        EXPECT_EQ(coach_.stars(), 0);
    }
    std::filesystem::remove(package_.file(strokes::MedianFile::kPackagePath));
    coach_.load("十");
    EXPECT_FALSE(coach_.active()) << "no median file in the package";
}

} // namespace
