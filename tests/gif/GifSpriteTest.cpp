// The GIF sprite against the real engine director, scheduler and texture cache.
#include "gif/InstantGifData.h"

#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/Texture.h"
#include "engine/TextureCache.h"
#include "gif/GIFMovieData.h"
#include "tests/gif/GifFixture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using F = GifFixture;

engine::TextureCache& cache() { return *engine::Director::instance().getTextureCache(); }

// Two 4 x 2 frames of 100 ms: red, then a green pixel at (3, 1).
std::vector<uint8_t> twoFrames() {
    FixtureFrame first = F::solid(0, 0, 4, 2, 1);
    first.extensions = {F::gce(0, false, 10)};
    FixtureFrame second = F::solid(3, 1, 1, 1, 2);
    second.extensions = {F::gce(0, false, 10)};
    return F(4, 2).globalMap({{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}}).frame(first).frame(second).encode();
}

std::string twoFramePath() { return F::writeBytes("two.gif", twoFrames()); }

// The RGBA bytes of texture pixel (x, y).
std::vector<uint8_t> texel(const engine::Texture& texture, int x, int y) {
    const SDL_Surface* s = texture.getSurface();
    const auto* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

class GifSprite : public ::testing::Test {
protected:
    void TearDown() override { engine::Director::instance().reset(); }
};

TEST_F(GifSprite, NameTestWantsALowerCaseFinalF) {
    const std::vector<uint8_t> bytes = twoFrames();
    struct Case {
        const char* name;
        bool accepted;
    };
    const Case cases[] = {{"a.gif", true},  {"b.Gif", true},  {"c.gIf", true},   {"d.GIf", true},
                          {"e.GIF", false}, {"f.giF", false}, {"g.gif.png", false}, {"hgif", false}};
    for (const Case& c : cases) {
        const std::string path = F::writeBytes(c.name, bytes);
        EXPECT_EQ(InstantGifData::create(path.c_str()) != nullptr, c.accepted) << c.name;
    }
    EXPECT_FALSE(InstantGifData::hasGifName(".gi"));
    EXPECT_TRUE(InstantGifData::hasGifName(".gif")) << "four characters are enough";
}

TEST_F(GifSprite, UnusableFilesGiveNullAndStillUseANumber) {
    const std::string good = twoFramePath();
    const std::string corrupt = F::writeBytes("corrupt.gif", {'G', 'I', 'F', '8', '9', 'a', 1});
    const std::string emptyScreen =
        F::writeBytes("empty_screen.gif", F(0, 4).globalMap(F::ramp(2)).frame(F::solid(0, 0, 2, 2, 1)).encode());
    auto before = InstantGifData::create(good.c_str());
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(InstantGifData::create("/nonexistent/quillora/x.gif"), nullptr);
    EXPECT_EQ(InstantGifData::create(corrupt.c_str()), nullptr);
    EXPECT_EQ(InstantGifData::create(emptyScreen.c_str()), nullptr);
    EXPECT_EQ(InstantGifData::create(nullptr), nullptr);
    auto after = InstantGifData::create(good.c_str());
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->getInstanceNumber(), before->getInstanceNumber() + 5);
}

TEST_F(GifSprite, ShowsFrameZeroUnderItsOwnKey) {
    const std::string path = twoFramePath();
    auto sprite = InstantGifData::create(path.c_str());
    ASSERT_NE(sprite, nullptr);
    const std::string key = path + "_instant_" + std::to_string(sprite->getInstanceNumber());
    EXPECT_EQ(sprite->getGifFrameName(0), key);
    EXPECT_EQ(sprite->getGifFrameName(7), key) << "the index is ignored";
    ASSERT_NE(sprite->getTexture(), nullptr);
    EXPECT_EQ(cache().getTextureForKey(key), sprite->getTexture());
    EXPECT_EQ(sprite->getContentSize().width, 4);
    EXPECT_EQ(sprite->getContentSize().height, 2);
    EXPECT_EQ(texel(*sprite->getTexture(), 3, 1), (std::vector<uint8_t>{255, 0, 0, 255}));
}

TEST_F(GifSprite, FrameChangeSwapsToOneNewTexture) {
    const std::string path = twoFramePath();
    auto sprite = InstantGifData::create(path.c_str());
    ASSERT_NE(sprite, nullptr);
    std::weak_ptr<engine::Texture> first = sprite->getTexture();
    sprite->updateGif(50);
    EXPECT_EQ(sprite->getTexture(), first.lock()) << "still frame 0";
    sprite->updateGif(60);
    ASSERT_NE(sprite->getTexture(), nullptr);
    EXPECT_TRUE(first.expired()) << "the previous frame's texture is freed at once";
    EXPECT_EQ(cache().getTextureForKey(sprite->getGifFrameName(0)), sprite->getTexture());
    EXPECT_EQ(texel(*sprite->getTexture(), 3, 1), (std::vector<uint8_t>{0, 255, 0, 255}));
    EXPECT_EQ(texel(*sprite->getTexture(), 0, 0), (std::vector<uint8_t>{255, 0, 0, 255}));
}

TEST_F(GifSprite, FrameTimeBecomesWholeMillisecondsUnlessItIsAStall) {
    struct Case {
        float dt;
        uint32_t timeAfter;
    };
    // Starting at 0 in a 270 ms loop, where 1000 ms and 1500 ms both leave a remainder.
    const Case cases[] = {{1.0f / 60, 16}, {0.025f, 25}, {1.5f, 0}, {1.0f, 1000 % 270}, {0.0999f, 99}};
    FixtureFrame first = F::solid(0, 0, 2, 2, 1);
    first.extensions = {F::gce(0, false, 10)};
    FixtureFrame second = F::solid(0, 0, 2, 2, 0);
    second.extensions = {F::gce(0, false, 17)};
    const std::string path = F::writeBytes("loop270.gif", F(2, 2).globalMap(F::ramp(2)).frame(first).frame(second).encode());
    for (const Case& c : cases) {
        auto sprite = InstantGifData::create(path.c_str());
        ASSERT_NE(sprite, nullptr);
        sprite->update(c.dt);
        EXPECT_EQ(sprite->getMovie()->getTime(), c.timeAfter) << "dt=" << c.dt;
    }
}

TEST_F(GifSprite, PlaysByItselfInARunningSceneButAStillImageDoesNot) {
    const std::string animated = twoFramePath();
    const std::string still = F::writeBytes("still.gif", F(3, 3).globalMap(F::ramp(2)).frame(F::solid(0, 0, 3, 3, 1)).encode());
    auto scene = engine::Scene::create();
    engine::Director::instance().runWithScene(scene);
    auto playing = InstantGifData::create(animated.c_str());
    auto image = InstantGifData::create(still.c_str());
    ASSERT_TRUE(playing && image);
    scene->addChild(playing);
    scene->addChild(image);
    const std::shared_ptr<engine::Texture> stillTexture = image->getTexture();
    for (int i = 0; i < 5; ++i)
        engine::Director::instance().drawFrame(0.025f);
    EXPECT_EQ(playing->getMovie()->currentFrameIndex(), 1) << "125 ms in";
    EXPECT_EQ(image->getMovie()->getTime(), 0u) << "no per-frame update for one frame";
    EXPECT_EQ(image->getTexture(), stillTexture);
}

TEST_F(GifSprite, SpritesOfOneFileKeepSeparateTextures) {
    const std::string path = twoFramePath();
    auto a = InstantGifData::create(path.c_str());
    auto b = InstantGifData::create(path.c_str());
    ASSERT_TRUE(a && b);
    const std::string keyA = a->getGifFrameName(0);
    const std::string keyB = b->getGifFrameName(0);
    EXPECT_NE(keyA, keyB);
    a.reset();
    EXPECT_EQ(cache().getTextureForKey(keyA), nullptr) << "destroying a sprite removes its texture";
    EXPECT_EQ(cache().getTextureForKey(keyB), b->getTexture());
    b->updateGif(150);
    EXPECT_EQ(cache().getTextureForKey(keyB), b->getTexture());
    b.reset();
    EXPECT_EQ(cache().getTextureForKey(keyB), nullptr);
}

TEST_F(GifSprite, CreateTextureRefusesWhatCannotBeShown) {
    const std::string path = twoFramePath();
    auto sprite = InstantGifData::create(path.c_str());
    ASSERT_NE(sprite, nullptr);
    Bitmap empty;
    EXPECT_EQ(sprite->createTexture(nullptr, 0, false), nullptr);
    EXPECT_EQ(sprite->createTexture(&empty, 0, false), nullptr);
    Bitmap bm;
    bm.setSize(2, 2);
    ASSERT_TRUE(bm.allocateBitmap());
    bm.eraseColor({1, 2, 3, 255});
    EXPECT_EQ(sprite->createTexture(&bm, -1, false), nullptr);
    // With the cache asked first, the cached texture wins over the bitmap.
    EXPECT_EQ(sprite->createTexture(&bm, 0, true), sprite->getTexture());
    auto fresh = sprite->createTexture(&bm, 0, false);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->getPixelsWide(), 2);
    EXPECT_EQ(texel(*fresh, 1, 1), (std::vector<uint8_t>{1, 2, 3, 255}));
    EXPECT_EQ(cache().getTextureForKey(sprite->getGifFrameName(0)), fresh);
}

} // namespace
