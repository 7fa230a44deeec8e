// Sheet thumbnails are made once into the data folder's thumbnails/, half
// the sheet's size, off the main thread, shown only in the sprites still
// waiting for them (also when they cannot be kept), made again for a newer
// sheet, and go with their sheet.

#include "app/SheetThumbnails.h"
#include "app/SheetFiles.h"
#include "app/SheetSweep.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "engine/services/BackgroundWork.h"
#include "engine/services/Files.h"
#include "engine/ui/Sprite.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace {

namespace fs = std::filesystem;

class SheetThumbnailsTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(data_);
        engine::Files::instance().setWritablePath(data_ + "/");
    }
    void TearDown() override { settle(); }

    // A sheet of w x h with one opaque pixel row; returns its path.
    std::string writeSheet(const std::string& name, int w, int h) {
        std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4, 0);
        for (int x = 0; x < w; ++x) pixels[(static_cast<size_t>(h / 2) * w + x) * 4 + 3] = 255;
        engine::Image image;
        EXPECT_TRUE(image.initWithRawData(pixels.data(), pixels.size(), w, h));
        const std::string path = data_ + "/" + name;
        EXPECT_TRUE(image.saveToFile(path));
        return path;
    }

    // Runs the main-thread queue until the background work is done.
    static void settle() {
        auto* scheduler = engine::Director::instance().getScheduler();
        for (int i = 0; i < 2000; ++i) {
            scheduler->drainMainThreadQueue();
            if (engine::BackgroundWork::instance().pending() == 0 && scheduler->queuedMainThreadFunctions() == 0)
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ADD_FAILURE() << "the thumbnails never settled";
    }

    static int shownWidth(const engine::Sprite& sprite) {
        return sprite.getTexture() ? sprite.getTexture()->getPixelsWide() : 0;
    }

    TemporaryFolder root_{"sheet-thumbnails"};
    const std::string data_ = root_.file("data");
};

} // namespace

TEST_F(SheetThumbnailsTest, AThumbnailIsMadeOnceAtHalfSizeAndRemadeForANewerSheet) {
    const std::string sheet = writeSheet("image_1_1.png", 80, 48);
    SheetThumbnails thumbnails;
    auto sprite = engine::Sprite::create();
    thumbnails.show(sheet, sprite);
    EXPECT_EQ(shownWidth(*sprite), 0) << "shown on a later frame, not while asked";
    settle();
    EXPECT_EQ(shownWidth(*sprite), 40);
    EXPECT_EQ(sprite->getTexture()->getPixelsHigh(), 24);
    const std::string thumbnail = SheetThumbnails::thumbnailPath(sheet);
    EXPECT_EQ(thumbnail, data_ + "/thumbnails/image_1_1.png");
    ASSERT_TRUE(fs::is_regular_file(thumbnail));
    const auto made = fs::last_write_time(thumbnail);

    // Shown again (the card came back near the view): read, not made again.
    thumbnails.release(*sprite);
    EXPECT_EQ(shownWidth(*sprite), 0) << "released, the picture goes";
    thumbnails.show(sheet, sprite);
    settle();
    EXPECT_EQ(shownWidth(*sprite), 40);
    EXPECT_EQ(fs::last_write_time(thumbnail), made);

    // A newer sheet under the same name gets a new thumbnail.
    writeSheet("image_1_1.png", 120, 60);
    fs::last_write_time(sheet, made + std::chrono::seconds(5));
    thumbnails.show(sheet, sprite);
    settle();
    EXPECT_EQ(shownWidth(*sprite), 60);
}

TEST_F(SheetThumbnailsTest, AThumbnailThatCannotBeKeptIsShownAllTheSame) {
    // On a full disk a saved sheet must not look lost in its list.
    const std::string sheet = writeSheet("image_3_1.png", 80, 48);
    SheetThumbnails thumbnails;
    auto sprite = engine::Sprite::create();
    {
        FileSizeLimit full(16);
        thumbnails.show(sheet, sprite);
        settle();
    }
    EXPECT_EQ(shownWidth(*sprite), 40);
    EXPECT_FALSE(fs::exists(SheetThumbnails::thumbnailPath(sheet)));
    // With room again it is kept as usual.
    thumbnails.show(sheet, sprite);
    settle();
    EXPECT_TRUE(fs::is_regular_file(SheetThumbnails::thumbnailPath(sheet)));
}

TEST_F(SheetThumbnailsTest, OnlySpritesStillWaitingGetTheirPictureAndBadSheetsGetNone) {
    const std::string sheet = writeSheet("image_2_1.png", 40, 20);
    root_.write("data/image_2_2.png", "not a picture");
    root_.write("outside.png", "x");
    SheetThumbnails thumbnails;
    auto released = engine::Sprite::create();
    auto gone = engine::Sprite::create();
    auto broken = engine::Sprite::create();
    auto outside = engine::Sprite::create();
    thumbnails.show(sheet, released);
    thumbnails.show(sheet, gone);
    thumbnails.show(data_ + "/image_2_2.png", broken);
    thumbnails.show(root_.file("outside.png"), outside);
    thumbnails.release(*released);
    gone.reset();
    settle();
    EXPECT_EQ(shownWidth(*released), 0);
    EXPECT_EQ(shownWidth(*broken), 0);
    EXPECT_EQ(shownWidth(*outside), 0);
    EXPECT_FALSE(fs::exists(SheetThumbnails::thumbnailPath(root_.file("outside.png"))))
        << "nothing is read from outside the data folder";
    EXPECT_EQ(thumbnails.pending(), 0u);

    // A screen that goes before its pictures arrive is not called back.
    auto late = engine::Sprite::create();
    {
        SheetThumbnails leaving;
        leaving.show(sheet, late);
    }
    settle();
    EXPECT_EQ(shownWidth(*late), 0);
}

TEST_F(SheetThumbnailsTest, AThumbnailGoesWithItsSheet) {
    const std::string kept = writeSheet("image_3_1.png", 20, 20);
    const std::string removed = writeSheet("image_3_2.png", 20, 20);
    const std::string swept = writeSheet("image_3_3.png", 20, 20);
    SheetThumbnails thumbnails;
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    for (const auto& sheet : {kept, removed, swept}) {
        sprites.push_back(engine::Sprite::create());
        thumbnails.show(sheet, sprites.back());
    }
    settle();
    root_.write("data/thumbnails/notes.txt", "not ours");
    EXPECT_TRUE(SheetFiles::removeSheet(removed));
    EXPECT_FALSE(fs::exists(SheetThumbnails::thumbnailPath(removed)));
    fs::remove(swept); // gone some other way: the start-up sweep takes its thumbnail
    SheetSweep::removeOrphanThumbnails(data_);
    EXPECT_FALSE(fs::exists(SheetThumbnails::thumbnailPath(swept)));
    EXPECT_TRUE(fs::exists(SheetThumbnails::thumbnailPath(kept)));
    EXPECT_TRUE(fs::exists(data_ + "/thumbnails/notes.txt")) << "only thumbnails are swept";
}
