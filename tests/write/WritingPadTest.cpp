// The pad every handwriting screen shares: ink only where the pad is, each
// lifted stroke judged against the character over the pad's 田字格 square,
// the canvas where the screen needs it, and faded buttons that cannot be pressed.

#include "app/WritingPad.h"
#include "app/StrokeHint.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/services/Files.h"
#include "engine/ui/Button.h"
#include "engine/ui/Node.h"
#include "engine/ui/Sprite.h"
#include "strokes/MedianFile.h"
#include "tests/support/TemporaryFolder.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <vector>

using namespace engine;

namespace {

// The same 800 x 480 as the surface made in SetUp, and the size the window-wide canvas is expected
// to have.
const Size kWindow(800, 480);
// 十 in the data's grid: a horizontal, then a vertical written downwards.
const strokes::CharacterMedians kTen = {{{150, 400}, {874, 400}}, {{512, 850}, {512, -50}}};

// Fills side * side * 4 bytes with 255, which gives an opaque white square. The function returns
// void because the ASSERT macros need a void function to return from.
void writeSquareImage(const std::string& path, int side) {
    std::vector<uint8_t> rgba(static_cast<size_t>(side * side * 4), 255);
    Image image;
    ASSERT_TRUE(image.initWithRawData(rgba.data(), rgba.size(), side, side));
    ASSERT_TRUE(image.saveToFile(path));
}

// Each test gets a software renderer drawing into a memory surface, so no window is opened, and a
// temporary package folder holding the stroke data and images the pad needs. Pads are attached to
// root_, which is also where a test looks for the hint afterwards.
class WritingPadTest : public testing::Test {
protected:
    void SetUp() override {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 800, 480, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface_, nullptr);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_NE(renderer_, nullptr) << SDL_GetError();
        Director::instance().setRenderer(renderer_, kWindow);
        std::filesystem::create_directories(package_.file("strokes"));
        std::string error;
        // Only 十 is put in the stroke file, so any other character a test asks for has no data.
        ASSERT_TRUE(
            strokes::MedianFile::write(package_.file(strokes::MedianFile::kPackagePath), {{U'十', kTen}}, error))
            << error;
        writeSquareImage(package_.file("pad.png"), 300);
        writeSquareImage(package_.file("point_black.png"), 16);
        writeSquareImage(package_.file(StrokeHint::kDotImage), 4);
        Files::instance().setPackageDirectory(package_.path());
        Files::instance().setWritablePath(package_.path());
        root_ = Node::create();
    }
    void TearDown() override {
        // The order matters: the nodes go first, then the Director drops its state and its
        // renderer pointer, and only then is the renderer destroyed. The surface is freed last
        // because the software renderer draws into it.
        root_.reset();
        Director::instance().reset();
        Director::instance().setRenderer(nullptr, kWindow);
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }

    // A 300 x 300 pad centred at (400, 240): its square runs x 134-366, y 40-268.
    WritingPad makePad(const std::string& character, WritingPad::Canvas canvas = WritingPad::Canvas::Window) {
        // With the 300-pixel pad.png centred at (400, 240), the pad covers x 250-550 and y 90-390
        // in the window. The tests take their on-pad and off-pad points from these limits.
        WritingPad::Look look;
        look.image = "pad.png";
        look.centre = Vec2(400, 240);
        look.canvas = canvas;
        return WritingPad(*root_, look, character, kWindow);
    }

    // Draws a grid polyline over the pad, as a finger would.
    static std::optional<strokes::Judgement> draw(WritingPad& pad, const strokes::Polyline& line) {
        // The line is in grid units and must have at least one point, since its front is where the
        // touch begins. Each segment becomes 20 moves, so the first stroke of 十, from x 150 to
        // 874, advances 36.2 units a move. Lifting the finger ends the stroke, and that call
        // returns the judgement, or nothing when the stroke is not judged.
        const StrokeCoach& coach = pad.coach();
        Vec2 previous = coach.toWindow(line.front());
        pad.touchBegan(previous);
        for (size_t i = 1; i < line.size(); ++i) {
            const strokes::Point from = line[i - 1], to = line[i];
            for (int step = 1; step <= 20; ++step) {
                const double t = step / 20.0;
                const Vec2 current = coach.toWindow({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
                pad.touchMoved(previous, current);
                previous = current;
            }
        }
        return pad.touchEnded();
    }

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    TemporaryFolder package_;
    std::shared_ptr<Node> root_;
};

TEST_F(WritingPadTest, StrokesOnThePadAreInkedAndJudgedOverItsSquare) {
    WritingPad pad = makePad("十");
    ASSERT_TRUE(pad.coach().active());
    // The pad's left edge is 400 - 150 = 250 and its lower edge 240 - 150 = 90; the square is
    // inset by 34 and 40 from there. Its width is 366 - 134 = 232 and its height 268 - 40 = 228.
    const Rect square = pad.writingSquare();
    EXPECT_NEAR(square.getMinX(), 250 + 34, 0.5f);
    EXPECT_NEAR(square.size.width, 232, 0.5f);
    EXPECT_NEAR(square.getMinY(), 90 + 40, 0.5f);
    EXPECT_NEAR(square.size.height, 228, 0.5f);
    EXPECT_FALSE(pad.hasInk());

    const auto first = draw(pad, kTen[0]);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->verdict, strokes::Verdict::Ok);
    EXPECT_TRUE(pad.hasInk());
    EXPECT_FALSE(pad.ink()->isEmpty());
    // The vertical drawn upwards: the coach names the fault.
    const auto second = draw(pad, {kTen[1].back(), kTen[1].front()});
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(second->verdict, strokes::Verdict::Direction);
    // A stroke with a fault still counts as judged, so the total is 2 while the stars fall below
    // 3.
    EXPECT_EQ(pad.coach().strokesJudged(), 2u);
    EXPECT_LT(pad.coach().stars(), 3);

    pad.clear();
    EXPECT_FALSE(pad.hasInk());
    EXPECT_TRUE(pad.ink()->isEmpty());
    EXPECT_EQ(pad.coach().strokesJudged(), 0u);
    // Writing both strokes correctly after clear() must earn all three stars, which shows that the
    // earlier fault was forgotten along with the ink.
    draw(pad, kTen[0]);
    draw(pad, kTen[1]);
    EXPECT_EQ(pad.coach().stars(), 3);
}

TEST_F(WritingPadTest, NothingIsDrawnOffThePadOrWhileDisabled) {
    WritingPad pad = makePad("十");
    // Both points lie left of x 250 and below y 90, so the touch never meets the pad. Ending it
    // must give no judgement and leave no ink.
    EXPECT_FALSE(pad.touchBegan(Vec2(20, 20)));
    EXPECT_FALSE(pad.touchMoved(Vec2(20, 20), Vec2(60, 60)));
    EXPECT_FALSE(pad.touchEnded().has_value());
    EXPECT_FALSE(pad.hasInk());

    pad.setEnabled(false);
    // This is the centre of the pad, so only the disabled state can explain why the touch is
    // refused.
    EXPECT_FALSE(pad.touchBegan(Vec2(400, 240)));
    EXPECT_FALSE(pad.touchMoved(Vec2(400, 240), Vec2(420, 240)));
    EXPECT_FALSE(pad.touchEnded().has_value());
    EXPECT_FALSE(pad.hasInk());
    EXPECT_TRUE(pad.ink()->isEmpty());
}

TEST_F(WritingPadTest, ACharacterWithoutStrokeDataIsInkedButNotJudged) {
    // 水 is missing from the stroke file, and 十十 is two characters although 十 alone has data. The
    // coach stays inactive, yet its toWindow must still map the line onto the pad, because draw()
    // relies on it and ink is expected.
    for (const char* character : {"", "水", "十十"}) {
        WritingPad pad = makePad(character);
        EXPECT_FALSE(pad.coach().active()) << character;
        EXPECT_FALSE(draw(pad, kTen[0]).has_value()) << character;
        EXPECT_TRUE(pad.hasInk()) << character;
        EXPECT_EQ(pad.coach().stars(), 0) << character;
    }
}

TEST_F(WritingPadTest, TheCanvasCoversTheWindowOrThePadOnly) {
    WritingPad sheet = makePad("十", WritingPad::Canvas::Window);
    EXPECT_EQ(sheet.ink()->getContentSize().width, 800);
    EXPECT_EQ(sheet.ink()->getContentSize().height, 480);
    WritingPad panel = makePad("", WritingPad::Canvas::Pad);
    EXPECT_EQ(panel.ink()->getContentSize().width, 300);
    EXPECT_EQ(panel.ink()->getContentSize().height, 300);
    // A stroke near the pad's lower left corner lands inside the small canvas.
    EXPECT_TRUE(panel.touchBegan(Vec2(260, 100)));
    EXPECT_TRUE(panel.touchMoved(Vec2(260, 100), Vec2(280, 100)));
    EXPECT_FALSE(panel.ink()->isEmpty());
}

TEST_F(WritingPadTest, ButtonsThatCannotBePressedAreFaded) {
    auto clear = Button::create("pad.png");
    auto save = Button::create("pad.png");
    // A null entry in the list must be skipped, so a screen can pass a button it does not have.
    WritingPad::showButtonsEnabled({clear.get(), nullptr, save.get()}, false);
    for (Button* button : {clear.get(), save.get()}) {
        EXPECT_FALSE(button->isEnabled());
        EXPECT_EQ(button->getOpacity(), WritingPad::kDisabledOpacity);
    }
    WritingPad::showButtonsEnabled({clear.get(), save.get()}, true);
    for (Button* button : {clear.get(), save.get()}) {
        EXPECT_TRUE(button->isEnabled());
        EXPECT_EQ(button->getOpacity(), 255);
    }
}

// The textures the hint over the pad shows, and how many of each.
std::map<std::string, int> hintTextures(const Node& root) {
    // Counts only direct children of the hint node that are sprites with a texture. Without a hint
    // the map is empty, so callers check count() before at(), which would throw on a missing name.
    std::map<std::string, int> seen;
    const Node* hint = root.getChildByName(StrokeHint::kNodeName);
    if (!hint) return seen;
    for (const auto& child : hint->getChildren())
        if (const auto* sprite = dynamic_cast<const Sprite*>(child.get()); sprite && sprite->getTexture())
            ++seen[sprite->getTexture()->getInspectName()];
    return seen;
}

TEST_F(WritingPadTest, AWrongStrokeIsFollowedByAPictureOfItsFault) {
    // 十 with a second stroke that stops at the line (asked) or runs past it.
    const strokes::CharacterMedians stopsAt = {{{150, 400}, {874, 400}}, {{512, 400}, {512, -50}}};
    // SetUp's file knows only 十. It is replaced before the first pad is made, so that both
    // characters can be judged.
    std::filesystem::remove(package_.file(strokes::MedianFile::kPackagePath));
    std::string error;
    ASSERT_TRUE(strokes::MedianFile::write(package_.file(strokes::MedianFile::kPackagePath),
                                           {{U'十', kTen}, {U'丅', stopsAt}}, error))
        << error;
    // Each row gives the second stroke to draw after a correct horizontal, the verdict it must
    // earn, and the mark image with its count. Against the expected vertical at x 512 from 850
    // down to -50, "too far right" is shifted by 338 units and "stopped early" covers 200 of the
    // 900 units. The loop ends where it started; its verdict has no mark image, hence the count of
    // 0.
    const struct {
        const char* name;
        const char* character;
        strokes::Polyline second;
        strokes::Verdict verdict;
        const char* mark;
        int marks;
    } cases[] = {
        {"backwards", "十", {{512, -50}, {512, 850}}, strokes::Verdict::Direction, StrokeHint::kArrowImage, 3},
        {"too far right", "十", {{850, 850}, {850, -50}}, strokes::Verdict::Place, StrokeHint::kArrowImage, 1},
        {"stopped early", "十", {{512, 850}, {512, 650}}, strokes::Verdict::Short, StrokeHint::kExtentImage, 2},
        {"runs past the line", "丅", {{512, 850}, {512, -50}}, strokes::Verdict::Cross, StrokeHint::kRingImage, 1},
        {"a loop", "十", {{512, 850}, {700, 500}, {512, 150}, {300, 500}, {512, 850}}, strokes::Verdict::Shape, "", 0},
    };
    for (const auto& c : cases) {
        // A fresh root keeps the previous case's hint out of the count. The previous pad has
        // already been destroyed at the end of its loop pass, so it never outlives the root it was
        // given.
        root_ = Node::create();
        WritingPad pad = makePad(c.character);
        ASSERT_TRUE(pad.coach().active()) << c.name;
        draw(pad, kTen[0]);
        const auto judgement = draw(pad, c.second);
        ASSERT_TRUE(judgement.has_value()) << c.name;
        ASSERT_EQ(judgement->verdict, c.verdict) << c.name << " " << strokes::verdictName(judgement->verdict);
        pad.showHint(*judgement);
        const auto seen = hintTextures(*root_);
        // Dots are expected for every fault, including the one without a mark.
        EXPECT_GT(seen.count(StrokeHint::kDotImage) ? seen.at(StrokeHint::kDotImage) : 0, 10) << c.name;
        EXPECT_EQ(StrokeHint::markImage(c.verdict), c.mark) << c.name;
        if (c.marks > 0) {
            EXPECT_EQ(seen.count(c.mark) ? seen.at(c.mark) : 0, c.marks) << c.name;
        }
        // Two textures when the verdict has a mark, and one when there are only dots; a mark of
        // another kind would raise the number.
        EXPECT_EQ(seen.size(), c.marks > 0 ? 2u : 1u) << c.name << ": the dots and one kind of mark";
    }
}

} // namespace
