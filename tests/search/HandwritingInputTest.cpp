/*
 * Feeds touches in window coordinates to the handwriting pad and checks the strokes it stores and
 * the characters it offers. A stroke runs from `begin` through `add` to `end`, and the square has
 * to be set first because it fixes how pixels become grid units. The recognition test builds a
 * small index of three characters from a temporary file, writes one of them by simulated touches
 * and reads the candidates back.
 */
#include "scenes/search/HandwritingInput.h"
#include "tests/support/TemporaryFolder.h"

#include "strokes/CharacterRecogniser.h"
#include "strokes/MedianFile.h"

#include <gtest/gtest.h>

namespace {

using engine::Rect;
using engine::Vec2;

// A 256-pixel writing square at (100, 50): one pixel is four grid units.
const Rect kSquare(100, 50, 256, 256);

// The inverse of the pad's mapping, so data points can be replayed as touches: grid (0, -124)
// gives window (100, 50), and (1024, 900) gives (356, 306).
Vec2 windowPoint(double gridX, double gridY) {
    return Vec2(static_cast<float>(100 + gridX / 4), static_cast<float>(50 + (gridY + 124) / 4));
}

// `begin` already takes the first point, so the loop adds from the second one on.
void write(HandwritingInput& input, const strokes::CharacterMedians& character) {
    for (const strokes::Polyline& stroke : character) {
        input.begin(windowPoint(stroke.front().x, stroke.front().y));
        for (size_t i = 1; i < stroke.size(); ++i) input.add(windowPoint(stroke[i].x, stroke[i].y));
        input.end();
    }
}

// All three characters have two strokes, so the stroke count alone cannot tell them apart.
const strokes::CharacterMedians kPerson = {
    {{483, 736}, {511, 678}, {473, 552}, {408, 416}, {328, 303}, {144, 139}, {72, 95}},
    {{474, 477}, {490, 439}, {571, 333}, {691, 200}, {798, 119}, {986, 90}},
};
const strokes::CharacterMedians kEnter = {
    {{430, 760}, {520, 700}, {540, 560}, {420, 300}, {120, 60}},
    {{470, 520}, {560, 360}, {720, 180}, {960, 70}},
};
const strokes::CharacterMedians kEight = {
    {{380, 640}, {360, 480}, {280, 300}, {100, 120}},
    {{600, 660}, {640, 460}, {760, 280}, {940, 120}},
};

} // namespace

TEST(HandwritingInputTest, TouchesThatDrawNoLineAreNoStrokes) {
    HandwritingInput input;
    input.setSquare(kSquare);
    EXPECT_FALSE(input.end()) << "lifted without a touch";
    input.begin(Vec2(150, 150));
    EXPECT_FALSE(input.end()) << "a tap";
    input.begin(Vec2(150, 150));
    // A second point at the same place adds no length, so it still makes no stroke.
    input.add(Vec2(150, 150));
    EXPECT_FALSE(input.end()) << "a finger resting still";
    EXPECT_EQ(input.strokeCount(), 0u);
}

TEST(HandwritingInputTest, StrokesLieInTheDataGridWithYUp) {
    HandwritingInput input;
    input.setSquare(kSquare);
    // A finger that slid onto the pad starts its stroke where it came on.
    input.add(Vec2(100, 50));
    input.add(Vec2(356, 306));
    ASSERT_TRUE(input.end());
    ASSERT_EQ(input.strokeCount(), 1u);
    const strokes::Polyline& stroke = input.strokes()[0];
    ASSERT_EQ(stroke.size(), 2u);
    EXPECT_DOUBLE_EQ(stroke[0].x, 0);
    EXPECT_DOUBLE_EQ(stroke[0].y, -124);
    EXPECT_DOUBLE_EQ(stroke[1].x, 1024);
    // 256 pixels times 4 is 1024 units; counted from -124 that ends at 900.
    EXPECT_DOUBLE_EQ(stroke[1].y, 900);
}

TEST(HandwritingInputTest, OffersTheWrittenCharacterFirstAsText) {
    TemporaryFolder folder("handwriting-input");
    const std::string path = folder.file("medians.bin");
    std::string error;
    ASSERT_TRUE(strokes::MedianFile::write(path, {{U'人', kPerson}, {U'入', kEnter}, {U'八', kEight}}, error)) << error;
    const auto file = strokes::MedianFile::open(path, error);
    ASSERT_TRUE(file) << error;
    const auto recogniser = strokes::CharacterRecogniser::build(*file, {}, error);
    ASSERT_TRUE(recogniser) << error;

    HandwritingInput input;
    input.setSquare(kSquare);
    // With no strokes the list is empty even though an index is at hand.
    EXPECT_TRUE(input.candidates(&*recogniser).empty()) << "nothing written yet";
    write(input, kPerson);
    const std::vector<std::string> offered = input.candidates(&*recogniser);
    ASSERT_FALSE(offered.empty());
    EXPECT_LE(offered.size(), HandwritingInput::kMostCandidates);
    EXPECT_EQ(offered[0], "人");
    EXPECT_TRUE(input.candidates(nullptr).empty()) << "no index yet";
    // Among close matches a character a child meets every day goes first; the
    // rare one that fits better is still offered.
    const std::vector<std::string> everydayFirst = input.candidates(&*recogniser, {U'八'});
    ASSERT_GE(everydayFirst.size(), 2u);
    EXPECT_EQ(everydayFirst[0], "八");
    EXPECT_EQ(everydayFirst[1], "人");
    input.clear();
    EXPECT_EQ(input.strokeCount(), 0u);
    EXPECT_TRUE(input.candidates(&*recogniser).empty());
}
