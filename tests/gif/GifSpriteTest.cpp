// The GIF sprite against the real engine director, scheduler and texture cache.
#include "gif/InstantGifData.h"

#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "gif/GIFMovieData.h"
#include "tests/gif/GifFixture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using F = GifFixture;

// Asks the director on each call instead of keeping a reference, because TearDown resets the
// director between tests.
engine::TextureCache& cache() {
    return *engine::Director::instance().getTextureCache();
}

// Two 4 x 2 frames of 100 ms: red, then a green pixel at (3, 1).
std::vector<uint8_t> twoFrames() {
    // Covers the whole canvas with index 1. The second frame is a single pixel and disposal 0
    // clears nothing, so in frame 1 pixel (3, 1) is green while (0, 0) is still red. The delay of
    // 10 hundredths is 100 ms, which makes a loop of 200 ms.
    FixtureFrame first = F::solid(0, 0, 4, 2, 1);
    first.extensions = {F::gce(0, false, 10)};
    FixtureFrame second = F::solid(3, 1, 1, 1, 2);
    second.extensions = {F::gce(0, false, 10)};
    return F(4, 2).globalMap({{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}}).frame(first).frame(second).encode();
}

std::string twoFramePath() {
    return F::writeBytes("two.gif", twoFrames());
}

// The RGBA bytes of texture pixel (x, y).
std::vector<uint8_t> texel(const engine::Texture& texture, int x, int y) {
    const SDL_Surface* s = texture.getSurface();
    // Rows lie pitch bytes apart, which can be more than width x 4, so the row offset must come
    // from the pitch. The caller has to keep x and y inside the surface, as nothing is checked
    // here.
    const auto* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

class GifSprite : public ::testing::Test {
protected:
    // The director is one instance shared by all tests. A test's local sprites are destroyed when
    // its body ends, so their destructors still find the director as the test left it, and the
    // reset comes after them.
    void TearDown() override { engine::Director::instance().reset(); }
};

// The first two letters of the ending may have either case, but the last must be a small f:
// "d.GIf" passes and "e.GIF" does not. "hgif" fails for want of the dot, "g.gif.png" because only
// the end of the name counts.
TEST_F(GifSprite, NameTestWantsALowerCaseFinalF) {
    const std::vector<uint8_t> bytes = twoFrames();
    struct Case {
        const char* name;
        bool accepted;
    };
    const Case cases[] = {{"a.gif", true},  {"b.Gif", true},  {"c.gIf", true},      {"d.GIf", true},
                          {"e.GIF", false}, {"f.giF", false}, {"g.gif.png", false}, {"hgif", false}};
    for (const Case& c : cases) {
        // The same valid bytes are stored under each name, so a refusal can come only from the
        // name.
        const std::string path = F::writeBytes(c.name, bytes);
        EXPECT_EQ(InstantGifData::create(path.c_str()) != nullptr, c.accepted) << c.name;
    }
    EXPECT_FALSE(InstantGifData::hasGifName(".gi"));
    EXPECT_TRUE(InstantGifData::hasGifName(".gif")) << "four characters are enough";
}

TEST_F(GifSprite, UnusableFilesGiveNullAndStillUseANumber) {
    const std::string good = twoFramePath();
    // Breaks off right after the signature, inside the screen descriptor.
    const std::string corrupt = F::writeBytes("corrupt.gif", {'G', 'I', 'F', '8', '9', 'a', 1});
    const std::string emptyScreen =
        F::writeBytes("empty_screen.gif", F(0, 4).globalMap(F::ramp(2)).frame(F::solid(0, 0, 2, 2, 1)).encode());
    // Kept alive to the end, since its number is the base for the count below.
    auto before = InstantGifData::create(good.c_str());
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(InstantGifData::create("/nonexistent/quillora/x.gif"), nullptr);
    EXPECT_EQ(InstantGifData::create(corrupt.c_str()), nullptr);
    EXPECT_EQ(InstantGifData::create(emptyScreen.c_str()), nullptr);
    EXPECT_EQ(InstantGifData::create(nullptr), nullptr);
    auto after = InstantGifData::create(good.c_str());
    ASSERT_NE(after, nullptr);
    // Each of the four failed calls, the null path included, takes a number and the last create
    // takes the fifth: if before is 1, after is 6.
    EXPECT_EQ(after->getInstanceNumber(), before->getInstanceNumber() + 5);
}

TEST_F(GifSprite, ShowsFrameZeroUnderItsOwnKey) {
    const std::string path = twoFramePath();
    auto sprite = InstantGifData::create(path.c_str());
    ASSERT_NE(sprite, nullptr);
    // The key joins the path with the sprite's own number, so two sprites showing one file do not
    // share a cache entry.
    const std::string key = path + "_instant_" + std::to_string(sprite->getInstanceNumber());
    EXPECT_EQ(sprite->getGifFrameName(0), key);
    EXPECT_EQ(sprite->getGifFrameName(7), key) << "the index is ignored";
    ASSERT_NE(sprite->getTexture(), nullptr);
    EXPECT_EQ(cache().getTextureForKey(key), sprite->getTexture());
    EXPECT_EQ(sprite->getContentSize().width, 4);
    EXPECT_EQ(sprite->getContentSize().height, 2);
    // This is the pixel that frame 1 turns green, so red here proves that frame 0 was uploaded.
    EXPECT_EQ(texel(*sprite->getTexture(), 3, 1), (std::vector<uint8_t>{255, 0, 0, 255}));
}

TEST_F(GifSprite, FrameChangeSwapsToOneNewTexture) {
    const std::string path = twoFramePath();
    auto sprite = InstantGifData::create(path.c_str());
    ASSERT_NE(sprite, nullptr);
    // A weak pointer, because a shared one would itself keep the old texture alive and the expiry
    // check below could not hold.
    std::weak_ptr<engine::Texture> first = sprite->getTexture();
    sprite->updateGif(50);
    EXPECT_EQ(sprite->getTexture(), first.lock()) << "still frame 0";
    // 50 + 60 = 110 ms, past the 100 ms of frame 0.
    sprite->updateGif(60);
    ASSERT_NE(sprite->getTexture(), nullptr);
    EXPECT_TRUE(first.expired()) << "the previous frame's texture is freed at once";
    EXPECT_EQ(cache().getTextureForKey(sprite->getGifFrameName(0)), sprite->getTexture());
    EXPECT_EQ(texel(*sprite->getTexture(), 3, 1), (std::vector<uint8_t>{0, 255, 0, 255}));
    EXPECT_EQ(texel(*sprite->getTexture(), 0, 0), (std::vector<uint8_t>{255, 0, 0, 255}));
}

// Seconds are cut down to whole milliseconds, not rounded: 1/60 s is 16.67 ms and counts as 16,
// and 0.0999 s counts as 99. A step of 1.0 s still counts and leaves 1000 - 3 x 270 = 190. The
// step of 1.5 s is dropped as a stall; had it counted, the time would be 1500 - 5 x 270 = 150 and
// not 0.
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
    const std::string path =
        F::writeBytes("loop270.gif", F(2, 2).globalMap(F::ramp(2)).frame(first).frame(second).encode());
    for (const Case& c : cases) {
        // A new sprite for each row, so that every step starts from time 0.
        auto sprite = InstantGifData::create(path.c_str());
        ASSERT_NE(sprite, nullptr);
        sprite->update(c.dt);
        EXPECT_EQ(sprite->getMovie()->getTime(), c.timeAfter) << "dt=" << c.dt;
    }
}

TEST_F(GifSprite, PlaysByItselfInARunningSceneButAStillImageDoesNot) {
    const std::string animated = twoFramePath();
    const std::string still =
        F::writeBytes("still.gif", F(3, 3).globalMap(F::ramp(2)).frame(F::solid(0, 0, 3, 3, 1)).encode());
    auto scene = engine::Scene::create();
    engine::Director::instance().runWithScene(scene);
    auto playing = InstantGifData::create(animated.c_str());
    auto image = InstantGifData::create(still.c_str());
    ASSERT_TRUE(playing && image);
    scene->addChild(playing);
    scene->addChild(image);
    // Holding the texture keeps its address from being reused, so the equality check at the end
    // really means the same texture.
    const std::shared_ptr<engine::Texture> stillTexture = image->getTexture();
    // Nothing here calls update on the sprites: the time reaches them only through the director
    // drawing the running scene. Five frames of 25 ms make 125 ms, enough to leave frame 0.
    for (int i = 0; i < 5; ++i) engine::Director::instance().drawFrame(0.025f);
    EXPECT_EQ(playing->getMovie()->currentFrameIndex(), 1) << "125 ms in";
    EXPECT_EQ(image->getMovie()->getTime(), 0u) << "no per-frame update for one frame";
    EXPECT_EQ(image->getTexture(), stillTexture);
}

TEST_F(GifSprite, SpritesOfOneFileKeepSeparateTextures) {
    const std::string path = twoFramePath();
    auto a = InstantGifData::create(path.c_str());
    auto b = InstantGifData::create(path.c_str());
    ASSERT_TRUE(a && b);
    // Copied out now, because the keys are still needed after the sprites that built them are
    // gone.
    const std::string keyA = a->getGifFrameName(0);
    const std::string keyB = b->getGifFrameName(0);
    EXPECT_NE(keyA, keyB);
    a.reset();
    EXPECT_EQ(cache().getTextureForKey(keyA), nullptr) << "destroying a sprite removes its texture";
    EXPECT_EQ(cache().getTextureForKey(keyB), b->getTexture());
    // Moves b on to frame 1, so the cache entry must now follow a replaced texture under an
    // unchanged key.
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
    // The bitmap is valid by now, so the refusal is due to the negative index alone.
    EXPECT_EQ(sprite->createTexture(&bm, -1, false), nullptr);
    // With the cache asked first, the cached texture wins over the bitmap.
    EXPECT_EQ(sprite->createTexture(&bm, 0, true), sprite->getTexture());
    // Without asking the cache first, the bitmap is uploaded and its texture takes over the
    // sprite's key. The width of 2, against 4 for the file's own frames, shows where the pixels
    // came from.
    auto fresh = sprite->createTexture(&bm, 0, false);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->getPixelsWide(), 2);
    EXPECT_EQ(texel(*fresh, 1, 1), (std::vector<uint8_t>{1, 2, 3, 255}));
    EXPECT_EQ(cache().getTextureForKey(sprite->getGifFrameName(0)), fresh);
}

// Four 2 x 2 frames of 100 ms, each its own colour; stroke 1 is finished in
// frame 1 (ends at 200 ms), stroke 2 in frame 3 (the closing frame, 400 ms).
std::string twoStrokePath() {
    F fixture(2, 2);
    fixture.globalMap(F::ramp(8));
    // The indices 1 to 4 pick different entries of the ramp, such as (1, 254, 7) and (2, 253, 14),
    // so a canvas tells by its colour which frame it shows.
    for (uint8_t i = 1; i <= 4; ++i) {
        FixtureFrame frame = F::solid(0, 0, 2, 2, i);
        frame.extensions = {F::gce(0, false, 10)};
        fixture.frame(frame);
    }
    return F::writeBytes("strokes.gif", F::withStrokeEnds(fixture.encode(), {200, 400}));
}

// All pixels of the sprite's texture.
std::vector<uint8_t> texels(const engine::Texture& texture) {
    // Collected row by row as RGBA without any row padding, the layout renderedAt returns, so that
    // the two vectors can be compared directly.
    std::vector<uint8_t> out;
    for (int y = 0; y < texture.getPixelsHigh(); ++y)
        for (int x = 0; x < texture.getPixelsWide(); ++x)
            for (uint8_t byte : texel(texture, x, y)) out.push_back(byte);
    return out;
}

// The canvas the export tool writes for time ms: time 0 first, then ms.
std::vector<uint8_t> renderedAt(const std::string& path, uint32_t ms) {
    GIFMovieData movie;
    // EXPECT and not ASSERT, since gtest's ASSERT macros return without a value and do not compile
    // in a function that returns a vector.
    EXPECT_TRUE(movie.init(path.c_str()));
    movie.setTime(0);
    // Called for its effect of drawing frame 0; the returned pointer is not needed.
    movie.bitmap();
    movie.setTime(ms);
    const Bitmap* bm = movie.bitmap();
    const auto* bytes = reinterpret_cast<const uint8_t*>(bm->getRGBA());
    // Copies the bytes while movie still exists, as the bitmap is reached through it.
    return {bytes, bytes + bm->getByteLength()};
}

TEST_F(GifSprite, PausedNeitherChangesFrameNorUploadsForTenSeconds) {
    auto scene = engine::Scene::create();
    engine::Director::instance().runWithScene(scene);
    const std::string path = twoFramePath();
    auto sprite = InstantGifData::create(path.c_str());
    ASSERT_NE(sprite, nullptr);
    scene->addChild(sprite);
    sprite->setPlaying(false);
    // The test's own reference keeps this texture alive, so an equal pointer after 600 frames
    // means that no other texture took its place.
    const std::shared_ptr<engine::Texture> shown = sprite->getTexture();
    for (int i = 0; i < 600; ++i) engine::Director::instance().drawFrame(1.0f / 60);
    EXPECT_EQ(sprite->getTexture(), shown) << "no upload while paused";
    EXPECT_EQ(sprite->getMovie()->getTime(), 0u);
    EXPECT_EQ(sprite->getMovie()->currentFrameIndex(), 0);
    sprite->togglePlaying();
    // 8 x 16 = 128 ms, which passes the 100 ms of frame 0 when counted from the time at which the
    // sprite was paused.
    for (int i = 0; i < 8; ++i) engine::Director::instance().drawFrame(1.0f / 60);
    EXPECT_EQ(sprite->getMovie()->currentFrameIndex(), 1) << "resumes where it stood";
    EXPECT_NE(sprite->getTexture(), shown);
}

TEST_F(GifSprite, ALoopTakesFramesInInverseProportionToTheSpeed) {
    // Virtual frames of 1/60 s (16 ms each) until the 200 ms loop wraps.
    const std::string path = twoFramePath();
    // Counts updates until the movie's time falls below the previous reading, which marks the
    // wrap. At 100 percent, 12 updates reach 192 ms and the 13th wraps at 208, giving 13. A result
    // of -1 means that no wrap was seen.
    auto framesPerLoop = [&](int percent) {
        auto sprite = InstantGifData::create(path.c_str());
        sprite->setSpeedPercent(percent);
        uint32_t before = 0;
        for (int frames = 1; frames < 10000; ++frames) {
            sprite->update(1.0f / 60);
            const uint32_t now = sprite->getMovie()->getTime();
            if (now < before) return frames;
            before = now;
        }
        return -1;
    };
    const int normal = framesPerLoop(100);
    ASSERT_GT(normal, 0);
    // 26 updates for a normal loop of 13. At 8 ms each, 25 updates land exactly on 200 ms, so
    // reaching the end does not yet wrap; passing it does.
    EXPECT_EQ(framesPerLoop(50), 2 * normal);
    // Half of 13 rounded up: six updates of 32 ms reach 192 ms and the seventh wraps, so 7.
    EXPECT_EQ(framesPerLoop(200), normal / 2 + normal % 2);
    auto sprite = InstantGifData::create(path.c_str());
    sprite->setSpeedPercent(1000);
    EXPECT_EQ(sprite->getSpeedPercent(), 400) << "kept within reach of the eye";
}

TEST_F(GifSprite, SteppingStopsOnTheFrameWhereEachStrokeIsFinished) {
    const std::string path = twoStrokePath();
    auto sprite = InstantGifData::create(path.c_str());
    ASSERT_NE(sprite, nullptr);
    ASSERT_EQ(sprite->strokeCount(), 2);
    const std::vector<uint32_t> ends = sprite->getMovie()->strokeEndsMs();
    // Strokes count from 1 while ends counts from 0, hence ends[k - 1]; stroke 0 stands for the
    // empty start.
    for (int k = 1; k <= 2; ++k) {
        sprite->showStrokeEnd(k);
        EXPECT_FALSE(sprite->isPlaying());
        EXPECT_EQ(sprite->strokesFinished(), k);
        EXPECT_EQ(texels(*sprite->getTexture()), renderedAt(path, ends[k - 1])) << "stroke " << k;
    }
    struct Step {
        const char* what;
        void (InstantGifData::*move)();
        int frame;
        int finished;
    };
    // The rows form one walk and depend on their order: the loop above left the sprite at the end
    // of stroke 2, and each row starts where the one before it stopped.
    const Step steps[] = {
        {"back to the end of stroke 1", &InstantGifData::previousStroke, 1, 1},
        {"back to the empty start", &InstantGifData::previousStroke, 0, 0},
        {"nothing before the start", &InstantGifData::previousStroke, 0, 0},
        {"on to stroke 1", &InstantGifData::nextStroke, 1, 1},
        {"on to stroke 2", &InstantGifData::nextStroke, 3, 2},
        {"nothing after the finished character", &InstantGifData::nextStroke, 3, 2},
    };
    for (const Step& step : steps) {
        (sprite.get()->*step.move)();
        EXPECT_EQ(sprite->inspectPlayback().frame, step.frame) << step.what;
        EXPECT_EQ(sprite->inspectPlayback().stroke, step.finished) << step.what;
    }
    // Half way through stroke 2, back means the end of stroke 1.
    sprite->showStrokeEnd(0);
    // showStrokeEnd has paused the sprite, so it is set playing again before the 250 ms, which
    // lead into frame 2 with only stroke 1 finished.
    sprite->setPlaying(true);
    sprite->updateGif(250);
    ASSERT_EQ(sprite->getMovie()->currentFrameIndex(), 2);
    sprite->previousStroke();
    EXPECT_EQ(sprite->inspectPlayback().frame, 1);
}

TEST_F(GifSprite, WithoutStrokesSteppingMovesFrameByFrame) {
    const std::string path = twoFramePath();
    auto sprite = InstantGifData::create(path.c_str());
    ASSERT_NE(sprite, nullptr);
    // The file carries no stroke extension, so the stroke buttons' methods fall back to single
    // frames, stop at both ends and pause the sprite as they do with strokes.
    EXPECT_EQ(sprite->strokeCount(), 0);
    sprite->nextStroke();
    EXPECT_EQ(sprite->getMovie()->currentFrameIndex(), 1);
    EXPECT_EQ(texel(*sprite->getTexture(), 3, 1), (std::vector<uint8_t>{0, 255, 0, 255}));
    sprite->nextStroke();
    EXPECT_EQ(sprite->getMovie()->currentFrameIndex(), 1) << "the last frame stays";
    sprite->previousStroke();
    EXPECT_EQ(sprite->getMovie()->currentFrameIndex(), 0);
    EXPECT_FALSE(sprite->isPlaying());
    EXPECT_EQ(sprite->inspectPlayback().strokes, 0);
}

} // namespace
