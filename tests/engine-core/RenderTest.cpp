#include "EngineTest.h"

#include "engine/Label.h"
#include "engine/Layout.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"

using namespace engine;

using RenderTest = EngineTest;

namespace {

bool isRed(Color4B c) { return c.r > 200 && c.g < 50 && c.b < 50; }
bool isBlack(Color4B c) { return c.r < 20 && c.g < 20 && c.b < 20; }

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
    EXPECT_TRUE(isRed(pixelAt(50, 70 - 18)));
    EXPECT_TRUE(isRed(pixelAt(50, 70 + 18)));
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
    clip->setOpacity(128);
    scene->addChild(clip);
    auto sprite = Sprite::createWithTexture(texture);
    sprite->setPosition(30, 50);  // spans x 0..60, the clip keeps 0..30
    clip->addChild(sprite);
    runFrames(1);
    const Color4B inside = pixelAt(15, 50);
    EXPECT_NEAR(inside.r, 128, 3) << "half opacity over black";
    EXPECT_TRUE(isBlack(pixelAt(45, 50)));
}

TEST_F(RenderTest, ChineseTextRendersInASystemFontName) {
    auto scene = runNewScene();
    auto label = Label::createWithSystemFont("汉字", "Arial", 24);
    ASSERT_TRUE(label);
    EXPECT_EQ(label->getInspectText(), std::optional<std::string>("汉字"));
    const Size size = label->getContentSize();
    EXPECT_GT(size.width, 30);
    EXPECT_GT(size.height, 20);
    label->setPosition(100, 50);
    scene->addChild(label);
    runFrames(1);
    int lit = 0;
    for (int y = 30; y < 70; ++y) {
        for (int x = 70; x < 130; ++x) lit += pixelAt(x, y).r > 128 ? 1 : 0;
    }
    EXPECT_GT(lit, 40) << "glyphs, not empty boxes or nothing";
}

TEST_F(RenderTest, LabelBoxesWrapAndAlign) {
    auto oneLine = Label::createWithSystemFont("一二三四五六七八", "Arial", 20);
    auto boxed = Label::createWithSystemFont("一二三四五六七八", "Arial", 20, Size(70, 0));
    ASSERT_TRUE(oneLine && boxed);
    EXPECT_EQ(boxed->getContentSize().width, 70);
    EXPECT_GE(boxed->getContentSize().height, oneLine->getContentSize().height * 2.5f) << "CJK wraps per character";

    auto lines = Label::createWithSystemFont("a\nb\nc", "Arial", 20);
    EXPECT_GE(lines->getContentSize().height, oneLine->getContentSize().height * 2.5f);

    auto fixed = Label::createWithSystemFont("x", "Arial", 20, Size(120, 90), TextHAlignment::RIGHT,
                                             TextVAlignment::BOTTOM);
    EXPECT_EQ(fixed->getContentSize(), Size(120, 90));
    fixed->setString("");
    EXPECT_EQ(fixed->getContentSize(), Size(120, 90));
}
