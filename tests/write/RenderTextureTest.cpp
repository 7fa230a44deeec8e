// The render texture: what is drawn into it stays there the right way up,
// clearing wipes it, and a save lands as a PNG (or fails visibly) with its
// completion on the main thread only while the node still exists.

#include "engine/render/RenderTexture.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "engine/services/Files.h"
#include "engine/ui/Sprite.h"
#include "tests/support/TemporaryFolder.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

using namespace engine;

namespace {

// Width and height differ, so an image with its sides swapped fails the size checks.
constexpr int kWidth = 40;
constexpr int kHeight = 30;

// Gives each test a software renderer that draws into a 64 x 48 surface in memory, so no window is
// needed, and a fresh folder as the place where saves land.
class RenderTextureTest : public ::testing::Test {
protected:
    void SetUp() override {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 64, 48, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface_, nullptr);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_NE(renderer_, nullptr) << SDL_GetError();
        Director::instance().setRenderer(renderer_, Size(64, 48));
        // The tests save under relative names such as "sheet.png", which resolve against this
        // folder.
        Files::instance().setWritablePath(folder_.path());
    }
    void TearDown() override {
        // The order matters: the director lets go of its state and of the renderer while the
        // renderer still exists, and the surface goes last because the renderer draws into it.
        Director::instance().reset();
        Director::instance().setRenderer(nullptr, Size(64, 48));
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }

    /// A 4 x 4 opaque red square, anchored at its bottom-left corner.
    static std::shared_ptr<Sprite> redSquare() {
        // The vector starts zeroed, so setting only bytes 0 and 3 of each pixel gives red at full
        // opacity.
        std::vector<uint8_t> rgba(4 * 4 * 4);
        for (size_t i = 0; i < rgba.size(); i += 4) {
            rgba[i] = 255;
            rgba[i + 3] = 255;
        }
        Image image;
        image.initWithRawData(rgba.data(), rgba.size(), 4, 4);
        auto sprite = Sprite::createWithTexture(Director::instance().getTextureCache()->addImage(image, "red"));
        sprite->setAnchorPoint(Vec2(0, 0));
        return sprite;
    }

    // The first of a pixel's four RGBA bytes, with rows counted from the top. In a 40 wide image,
    // x = 3 in row 26 starts at byte (26 * 40 + 3) * 4 = 4172. Nothing checks the range, so
    // callers must stay inside the image.
    static const uint8_t* pixel(const Image& image, int x, int row) {
        return image.getData().data() + (static_cast<size_t>(row) * image.getWidth() + x) * 4;
    }

    // Looks only at the alpha bytes, hence the start at 3: a pixel counts when it is not fully
    // transparent, whatever its colour.
    static int inkedPixels(const Image& image) {
        int count = 0;
        for (size_t i = 3; i < image.getData().size(); i += 4) count += image.getData()[i] != 0;
        return count;
    }

    // As a member it exists before SetUp and is removed only after TearDown.
    TemporaryFolder folder_{"render-texture"};
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

TEST_F(RenderTextureTest, DrawnNodesStayWhereTheyWereDrawnWithTheOriginAtTheBottomLeft) {
    auto canvas = RenderTexture::create(kWidth, kHeight);
    ASSERT_TRUE(canvas);
    EXPECT_TRUE(canvas->isEmpty());
    auto square = redSquare();
    // One node is drawn twice at different places; both copies must remain, since the canvas keeps
    // pixels and not nodes.
    canvas->begin();
    square->setPosition(Vec2(2, 2));
    canvas->drawNode(*square);
    square->setPosition(Vec2(30, 20));
    canvas->drawNode(*square);
    canvas->end();
    EXPECT_FALSE(canvas->isEmpty());

    const Image image = canvas->newImage();
    ASSERT_EQ(image.getWidth(), kWidth);
    ASSERT_EQ(image.getHeight(), kHeight);
    // Two squares of 4 x 4 that do not overlap: 2 * 16 = 32.
    EXPECT_EQ(inkedPixels(image), 32);
    // Rows run top to bottom: the square at y = 2..6 is in rows 24..27.
    EXPECT_EQ(pixel(image, 3, 26)[0], 255);
    EXPECT_EQ(pixel(image, 3, 26)[3], 255);
    // The second square covers y = 20 to 24, which is rows 6 to 9 of 30. The next check looks at
    // row 3, where the first square would show if the image were upside down.
    EXPECT_EQ(pixel(image, 31, 7)[3], 255);
    EXPECT_EQ(pixel(image, 3, 3)[3], 0);

    canvas->clear(Color4B(0, 0, 0, 0));
    EXPECT_TRUE(canvas->isEmpty());
    EXPECT_EQ(inkedPixels(canvas->newImage()), 0);
}

TEST_F(RenderTextureTest, ASaveIsRenamedIntoPlaceAndReportedOnTheMainThread) {
    auto canvas = RenderTexture::create(kWidth, kHeight);
    ASSERT_TRUE(canvas);
    auto square = redSquare();
    square->setPosition(Vec2(10, 10));
    canvas->begin();
    canvas->drawNode(*square);
    canvas->end();

    int calls = 0;
    bool saved = false;
    std::string path;
    // A true result only says that the save has started; the outcome comes through the callback.
    // That writes to this test's locals by reference, so the queue is drained before they go out
    // of scope.
    ASSERT_TRUE(canvas->saveToFile("sheet.png", [&](bool ok, const std::string& fullPath) {
        ++calls;
        saved = ok;
        path = fullPath;
    }));
    // Waiting comes before draining: once the worker is done its completion is in the queue,
    // whereas an earlier drain could find nothing there.
    canvas->waitForSave();
    EXPECT_EQ(calls, 0) << "the completion runs on the main thread's queue, not on the worker";
    Director::instance().getScheduler()->drainMainThreadQueue();
    ASSERT_EQ(calls, 1);
    EXPECT_TRUE(saved);
    EXPECT_EQ(path, folder_.file("sheet.png"));

    Image reread;
    ASSERT_TRUE(reread.initWithImageFile(path));
    EXPECT_EQ(reread.getWidth(), kWidth);
    EXPECT_EQ(inkedPixels(reread), 16);
    // The square at y = 10 to 14 lies in rows 16 to 19 of the file, so row 18 is inside it.
    EXPECT_EQ(pixel(reread, 11, 18)[0], 255);
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder_.root())) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(files, 1u) << "no temporary file is left beside the sheet";
}

TEST_F(RenderTextureTest, AFailedSaveIsReportedAndLeavesNoFile) {
    auto canvas = RenderTexture::create(kWidth, kHeight);
    ASSERT_TRUE(canvas);
    // A folder that is not there fails like a full disk: no temporary file can be made.
    int calls = 0;
    // Starts as true so that the check below proves the callback reported the failure.
    bool saved = true;
    // Even here the call returns true, because the missing folder is noticed only when the file is
    // written.
    ASSERT_TRUE(canvas->saveToFile("gone/sheet.png", [&](bool ok, const std::string&) {
        ++calls;
        saved = ok;
    }));
    canvas->waitForSave();
    Director::instance().getScheduler()->drainMainThreadQueue();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(saved);
    // Also shows that the save did not create the folder "gone" itself.
    EXPECT_TRUE(std::filesystem::is_empty(folder_.root()));
}

TEST_F(RenderTextureTest, ACompletionForACanvasThatIsGoneIsDropped) {
    auto canvas = RenderTexture::create(kWidth, kHeight);
    ASSERT_TRUE(canvas);
    int calls = 0;
    ASSERT_TRUE(canvas->saveToFile("sheet.png", [&](bool, const std::string&) { ++calls; }));
    canvas.reset(); // waits for the file, which is written all the same
    Director::instance().getScheduler()->drainMainThreadQueue();
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(std::filesystem::exists(folder_.file("sheet.png")));
}

TEST(ImageResized, AveragesTheSourcePixelsEachTargetPixelCovers) {
    // 4 x 2: the left half opaque white, the right half transparent.
    std::vector<uint8_t> rgba(4 * 2 * 4, 0);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 2; ++x) std::fill_n(rgba.begin() + (y * 4 + x) * 4, 4, uint8_t{255});
    }
    Image image;
    ASSERT_TRUE(image.initWithRawData(rgba.data(), rgba.size(), 4, 2));
    // Each target pixel covers a 2 x 2 block of the source, one wholly opaque and the other wholly
    // transparent, so nothing blends.
    const Image halves = image.resized(2, 1);
    ASSERT_EQ(halves.getWidth(), 2);
    EXPECT_EQ(halves.getData()[3], 255);
    EXPECT_EQ(halves.getData()[7], 0);
    // One pixel covers all eight, four of them with alpha 255: 4 * 255 / 8 = 127.5, rounded up to
    // 128.
    const Image blend = image.resized(1, 1);
    EXPECT_EQ(blend.getData()[3], 128);
    const Image larger = image.resized(8, 4); // each target pixel takes its nearest source pixel
    // At twice the size, target column 3 comes from source column 1, the last opaque one, and
    // column 4 from source column 2, the first transparent one.
    EXPECT_EQ(larger.getData()[(1 * 8 + 3) * 4 + 3], 255);
    EXPECT_EQ(larger.getData()[(1 * 8 + 4) * 4 + 3], 0);
    // An empty target size or an empty source gives an invalid image, which callers can test with
    // isValid.
    EXPECT_FALSE(image.resized(0, 3).isValid());
    EXPECT_FALSE(Image().resized(2, 2).isValid());
}

TEST_F(RenderTextureTest, AnEmptySizeOrNameIsRefused) {
    // A zero or negative side yields a null pointer, which is why the other tests assert the
    // canvas before using it.
    EXPECT_FALSE(RenderTexture::create(0, 10));
    EXPECT_FALSE(RenderTexture::create(10, -1));
    auto canvas = RenderTexture::create(kWidth, kHeight);
    ASSERT_TRUE(canvas);
    // An empty name is refused by the return value at once, unlike a failed write, which is
    // reported later.
    EXPECT_FALSE(canvas->saveToFile("", [](bool, const std::string&) {}));
}

} // namespace
