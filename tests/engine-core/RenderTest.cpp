/*
 * Renders small scenes and reads pixels back to check that sprites, labels and layouts land where
 * their transforms, clipping, opacity and alignment put them. A typical test builds a scene, runs
 * a frame and samples points chosen well inside or outside the expected shape, so rounding at
 * edges does not matter. Nodes use y upwards while pixelAt() counts rows from the top, so a height
 * h is read at row 100 - h. Label measurements need no frame, since the size is known once the
 * label is made.
 */
#include "EngineTest.h"

#include "engine/render/TextureCache.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Sprite.h"

#include <vector>

using namespace engine;

using RenderTest = EngineTest;

namespace {

// The limits leave room for rounding but not for blending: red at half opacity, about 128, counts
// neither as red nor as black.
bool isRed(Color4B c) {
    return c.r > 200 && c.g < 50 && c.b < 50;
}
bool isBlack(Color4B c) {
    return c.r < 20 && c.g < 20 && c.b < 20;
}

} // namespace

TEST_F(RenderTest, TurnedSpriteLandsWhereItsTransformSays) {
    auto scene = runNewScene();
    auto texture = Director::instance().getTextureCache()->addImage(solidImage(40, 10, Color4B(255, 0, 0, 255)), "bar");
    auto sprite = Sprite::createWithTexture(texture);
    // World y-up: 30 px above the bottom edge is window row 100 - 30 = 70.
    sprite->setPosition(50, 30);
    sprite->setRotation(90);
    scene->addChild(sprite);
    runFrames(1);
    // Standing upright now: 10 wide, 40 high around (50, 30).
    EXPECT_TRUE(isRed(pixelAt(50, 70)));
    // The upright bar reaches 20 up and down from its centre, so 18 is still inside and 25 is
    // outside.
    EXPECT_TRUE(isRed(pixelAt(50, 70 - 18)));
    EXPECT_TRUE(isRed(pixelAt(50, 70 + 18)));
    // The bar is 5 wide to each side, so 10 away must be background. Without the turn this point
    // would be red.
    EXPECT_TRUE(isBlack(pixelAt(50 + 10, 70)));
    EXPECT_TRUE(isBlack(pixelAt(50 - 10, 70)));
    EXPECT_TRUE(isBlack(pixelAt(50, 70 - 25)));
}

TEST_F(RenderTest, OpacityCascadesAndClippingHidesOverflow) {
    auto scene = runNewScene();
    auto texture = Director::instance().getTextureCache()->addImage(solidImage(60, 20, Color4B(255, 0, 0, 255)), "bar");
    auto clip = Layout::create();
    clip->setContentSize(Size(30, 100));
    clip->setClippingEnabled(true);
    // Set on the layout, not on the sprite, so the dimmed pixel below shows that opacity passes
    // down to children.
    clip->setOpacity(128);
    scene->addChild(clip);
    auto sprite = Sprite::createWithTexture(texture);
    sprite->setPosition(30, 50); // spans x 0..60, the clip keeps 0..30
    clip->addChild(sprite);
    runFrames(1);
    const Color4B inside = pixelAt(15, 50);
    EXPECT_NEAR(inside.r, 128, 3) << "half opacity over black";
    // The sprite itself would reach x 60; black at 45 is the work of the clip.
    EXPECT_TRUE(isBlack(pixelAt(45, 50)));
}

TEST_F(RenderTest, ChineseTextRendersInASystemFontName) {
    auto scene = runNewScene();
    auto label = Label::createWithSystemFont("汉字", "Arial", 24);
    ASSERT_TRUE(label);
    EXPECT_EQ(label->getInspectText(), std::optional<std::string>("汉字"));
    const Size size = label->getContentSize();
    // Two characters at size 24 should take up about 48, so 30 rules out a single glyph or a
    // missing one.
    EXPECT_GT(size.width, 30);
    EXPECT_GT(size.height, 20);
    label->setPosition(100, 50);
    scene->addChild(label);
    runFrames(1);
    int lit = 0;
    // The area lies around the label's centre at (100, 50), which is the same row counted from
    // either edge.
    for (int y = 30; y < 70; ++y) {
        for (int x = 70; x < 130; ++x) lit += pixelAt(x, y).r > 128 ? 1 : 0;
    }
    EXPECT_GT(lit, 40) << "glyphs, not empty boxes or nothing";
}

TEST_F(RenderTest, LabelBoxesWrapAndAlign) {
    auto oneLine = Label::createWithSystemFont("一二三四五六七八", "Arial", 20);
    // A height of 0 leaves the height to the text, while the width of 70 is kept.
    auto boxed = Label::createWithSystemFont("一二三四五六七八", "Arial", 20, Size(70, 0));
    ASSERT_TRUE(oneLine && boxed);
    EXPECT_EQ(boxed->getContentSize().width, 70);
    // Eight characters of about 20 need three lines in a box of 70. Asking for 2.5 line heights
    // tells three lines from two without depending on exact line spacing.
    EXPECT_GE(boxed->getContentSize().height, oneLine->getContentSize().height * 2.5f) << "CJK wraps per character";

    // A box two characters wide: the full stop goes down with the character it
    // closes instead of starting the second line on its own.
    const float twoWide = Label::createWithSystemFont("一二", "Arial", 20)->getContentSize().width;
    // The spare unit keeps rounding from breaking the line before the second character.
    auto punctuated = Label::createWithSystemFont("一二。三", "Arial", 20, Size(twoWide + 1, 0));
    EXPECT_GE(punctuated->getContentSize().height, oneLine->getContentSize().height * 2.5f)
        << "一 / 二。 / 三, not 一二 / 。三";

    // Line breaks in the text count even without a box.
    auto lines = Label::createWithSystemFont("a\nb\nc", "Arial", 20);
    EXPECT_GE(lines->getContentSize().height, oneLine->getContentSize().height * 2.5f);

    auto fixed =
        Label::createWithSystemFont("x", "Arial", 20, Size(120, 90), TextHAlignment::RIGHT, TextVAlignment::BOTTOM);
    EXPECT_EQ(fixed->getContentSize(), Size(120, 90));
    // A box with both sides given keeps its size even when the text is empty.
    fixed->setString("");
    EXPECT_EQ(fixed->getContentSize(), Size(120, 90));
}

TEST_F(RenderTest, MirroredAndFlippedSpritesSwapTheirSides) {
    // Left half red, right half green, 20 x 10.
    Image image = solidImage(20, 10, Color4B(255, 0, 0, 255));
    // Works on a copy of the pixels, which is loaded back into the image after the edit.
    std::vector<uint8_t> rgba = image.getData();
    for (int y = 0; y < 10; ++y) {
        for (int x = 10; x < 20; ++x) {
            // Rows follow one another with four bytes to a pixel, so pixel (10, 1) starts at (20 +
            // 10) * 4 = 120.
            uint8_t* p = rgba.data() + (y * 20 + x) * 4;
            // Red goes off and green full on; blue and alpha keep the values of the solid image.
            p[0] = 0;
            p[1] = 255;
        }
    }
    ASSERT_TRUE(image.initWithRawData(rgba.data(), rgba.size(), 20, 10));
    auto texture = Director::instance().getTextureCache()->addImage(image, "halves");
    struct Case {
        const char* name;
        float scaleX;
        bool flipX;
        bool redOnLeft;
    };
    // A negative scale and a flip each swap the sides, so the two together cancel out.
    const Case cases[] = {
        {"plain", 1, false, true},
        {"negative scale", -1, false, false},
        {"flipped", 1, true, false},
        {"flipped and negative", -1, true, true},
    };
    for (const Case& c : cases) {
        auto scene = runNewScene();
        auto sprite = Sprite::createWithTexture(texture);
        sprite->setPosition(100, 50);
        // Doubled, the sprite covers x 80 to 120, so 85 and 115 each fall well inside one half.
        sprite->setScale(c.scaleX * 2, 2);
        sprite->setFlippedX(c.flipX);
        scene->addChild(sprite);
        runFrames(1);
        EXPECT_EQ(isRed(pixelAt(85, 50)), c.redOnLeft) << c.name;
        EXPECT_EQ(isRed(pixelAt(115, 50)), !c.redOnLeft) << c.name;
        Director::instance().reset();
    }
}

TEST_F(RenderTest, SolidBackgroundsBlendAtTheirOpacity) {
    auto scene = runNewScene();
    auto shade = Layout::create();
    shade->setContentSize(Size(50, 40));
    shade->setPosition(10, 10);
    shade->setBackGroundColorType(Layout::BackGroundColorType::SOLID);
    shade->setBackGroundColor(Color3B(255, 0, 0));
    // The background has an opacity of its own; at 255 it leaves the 128 of the whole node to
    // decide the result.
    shade->setBackGroundColorOpacity(255);
    shade->setOpacity(128);
    scene->addChild(shade);
    runFrames(1);
    // The layout covers x 10 to 60 and heights 10 to 50, so (30, 30) is inside, 70 is past its
    // right side and 55 is above it.
    EXPECT_NEAR(pixelAt(30, 100 - 30).r, 128, 3);
    EXPECT_TRUE(isBlack(pixelAt(70, 100 - 30)));
    EXPECT_TRUE(isBlack(pixelAt(30, 100 - 55)));
}

TEST_F(RenderTest, LabelsSurviveMalformedAndAwkwardText) {
    struct Case {
        const char* name;
        std::string text;
        Size box;
    };
    const Case cases[] = {
        {"truncated sequence", std::string("\xE6\xB1"), Size(0, 0)},
        {"lone continuation bytes", std::string("a\x80\x80 b"), Size(50, 0)},
        {"four-byte start at the end", std::string("x\xF0"), Size(10, 0)},
        {"only newlines", "\n\n\n", Size(0, 0)},
        {"box one pixel wide", "汉字 and words", Size(1, 0)},
        {"long word in a narrow box", "supercalifragilistic", Size(30, 0)},
        {"carriage returns", "a\r\nb\r\n", Size(0, 0)},
    };
    auto scene = runNewScene();
    for (const Case& c : cases) {
        auto label = Label::createWithSystemFont(c.text, "Arial", 16, c.box);
        ASSERT_TRUE(label) << c.name;
        // Text with nothing to show, such as bare newlines, must still give a label with some
        // height.
        EXPECT_GE(label->getContentSize().height, 1) << c.name;
        if (c.box.width > 0) {
            // The given width holds even where a single glyph is wider, as in the box of 1.
            EXPECT_EQ(label->getContentSize().width, c.box.width) << c.name;
        }
        // The labels stay in one scene, so a text that can be measured but not drawn would fail in
        // the frame after the loop.
        scene->addChild(label);
    }
    runFrames(1); // draws every one of them
}

TEST_F(RenderTest, TextSitsWhereItsAlignmentPutsIt) {
    struct Case {
        TextHAlignment h;
        TextVAlignment v;
        bool right;
        bool bottom;
    };
    const Case cases[] = {
        {TextHAlignment::LEFT, TextVAlignment::TOP, false, false},
        {TextHAlignment::RIGHT, TextVAlignment::TOP, true, false},
        {TextHAlignment::LEFT, TextVAlignment::BOTTOM, false, true},
        {TextHAlignment::RIGHT, TextVAlignment::BOTTOM, true, true},
    };
    for (const Case& c : cases) {
        auto scene = runNewScene();
        // The box fills the window: window pixels are box pixels.
        auto label = Label::createWithSystemFont("字", "Arial", 20, Size(kWidth, kHeight), c.h, c.v);
        label->setPosition(kWidth / 2.0f, kHeight / 2.0f);
        scene->addChild(label);
        runFrames(1);
        // Counts bright pixels by quarter of the window: the first index is 1 for the lower half,
        // the second 1 for the right half.
        int lit[2][2] = {};
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                // Rows count from the top, so the larger y values belong to the bottom.
                if (pixelAt(x, y).r > 128) ++lit[y >= kHeight / 2][x >= kWidth / 2];
            }
        }
        // The flags serve as indices: right and bottom both true pick lit[1][1].
        EXPECT_GT(lit[c.bottom][c.right], 20) << static_cast<int>(c.h) << "/" << static_cast<int>(c.v);
        // The glyph, about 20 high, fits whole into a quarter of 100 x 50, so not one bright pixel
        // may fall in the other three.
        EXPECT_EQ(lit[!c.bottom][c.right] + lit[c.bottom][!c.right] + lit[!c.bottom][!c.right], 0);
        Director::instance().reset();
    }
}
