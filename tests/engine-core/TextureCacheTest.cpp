/*
 * Checks how image files and in-memory images become textures, how the cache shares them by key
 * and how sprites name them. An asynchronous load has two stages: loaders do their part in the
 * background, and the callback then runs on the main thread in a later frame. The tests therefore
 * request, call waitForAsyncLoads, and run one frame before they look at results. The fixture's
 * directory dir_ holds the files, which writePng or the tests themselves put there, and relative
 * names are looked up in it. The last test covers Image alone, saving to and reading from disk.
 */
#include "EngineTest.h"

#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Sprite.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <thread>
#include <vector>

using namespace engine;

using TextureCacheTest = EngineTest;

TEST_F(TextureCacheTest, AsyncLoadsCompleteOnTheMainThreadIncludingFailures) {
    runNewScene();
    writePng("a.png", 3, 2, Color4B(255, 0, 0, 255));
    writePng("b.png", 5, 4, Color4B(0, 255, 0, 255));
    TextureCache& cache = *Director::instance().getTextureCache();
    const auto mainThread = std::this_thread::get_id();
    std::map<std::string, std::shared_ptr<Texture>> results;
    int calls = 0;
    bool allOnMain = true;
    for (const std::string name : {"a.png", "missing.png", "b.png"}) {
        // The name is captured by copy because the loop variable is gone when the callback runs;
        // the rest are locals that outlive the frame below.
        cache.addImageAsync(name, [&, name](std::shared_ptr<Texture> t) {
            ++calls;
            allOnMain &= std::this_thread::get_id() == mainThread;
            results[name] = std::move(t);
        });
    }
    cache.waitForAsyncLoads();
    // The pending count covers the loaders' work, not the callbacks: it is already 0 while no
    // callback has run.
    EXPECT_EQ(cache.pendingAsyncLoads(), 0u);
    EXPECT_EQ(calls, 0) << "completions wait for the next frame";
    runFrames(1);
    EXPECT_EQ(calls, 3);
    EXPECT_TRUE(allOnMain);
    ASSERT_TRUE(results.at("a.png"));
    EXPECT_EQ(results.at("a.png")->getPixelsWide(), 3);
    EXPECT_EQ(results.at("b.png")->getPixelsHigh(), 4);
    // A failed load still calls back, with a null texture. at() would throw if the callback had
    // never come.
    EXPECT_EQ(results.at("missing.png"), nullptr);
    EXPECT_EQ(cache.getTextureForKey("a.png"), results.at("a.png"));
    EXPECT_EQ(cache.addImage("b.png"), results.at("b.png")) << "the async load filled the cache";

    // A texture already cached still answers asynchronously.
    calls = 0;
    cache.addImageAsync("a.png", [&](std::shared_ptr<Texture> t) {
        ++calls;
        EXPECT_EQ(t, results.at("a.png"));
    });
    // Even for a cached texture the callback must not run inside addImageAsync, so callers can
    // rely on one order of events whether or not the file was loaded before.
    EXPECT_EQ(calls, 0);
    cache.waitForAsyncLoads();
    runFrames(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(TextureCacheTest, FifoOrFolderInPlaceOfAnImageFailsWithoutBlocking) {
    runNewScene();
    // Opening a FIFO for reading normally blocks until somebody opens it for writing, and nobody
    // does here. Loading must turn it down before such an open, or the test would hang instead of
    // failing.
    ASSERT_EQ(::mkfifo((dir_ + "/fifo.png").c_str(), 0644), 0);
    std::filesystem::create_directories(dir_ + "/folder.png");
    TextureCache& cache = *Director::instance().getTextureCache();
    EXPECT_EQ(cache.addImage("fifo.png"), nullptr);
    int failures = 0;
    for (const char* name : {"fifo.png", "folder.png"}) {
        // Callbacks run in turn on the main thread, so a plain int is enough to count the null
        // results.
        cache.addImageAsync(name, [&](std::shared_ptr<Texture> t) { failures += t == nullptr; });
    }
    cache.waitForAsyncLoads();
    runFrames(1);
    EXPECT_EQ(failures, 2);
    Image image;
    // The same refusal is needed in Image itself, which can be used without the cache.
    EXPECT_FALSE(image.initWithImageFile("fifo.png"));
}

TEST_F(TextureCacheTest, AsyncLoadsCompleteInRequestOrderWhateverTheirSize) {
    runNewScene();
    // A slow first decode, then quick ones a parallel decoder finishes first.
    std::vector<std::string> names = {"big.png"};
    writePng("big.png", 1200, 1200, Color4B(9, 8, 7, 255));
    for (int i = 0; i < 12; ++i) {
        names.push_back("small" + std::to_string(i) + ".png");
        writePng(names.back(), 1 + i, 2, Color4B(0, 0, 255, 255));
    }
    // The missing file goes between small3 and small4. A failure is known without any decoding,
    // yet its callback must wait for the five requests before it.
    names.insert(names.begin() + 5, "missing.png");
    TextureCache& cache = *Director::instance().getTextureCache();
    std::vector<std::string> completed;
    std::vector<bool> loaded;
    for (const auto& name : names) {
        cache.addImageAsync(name, [&, name](std::shared_ptr<Texture> t) {
            completed.push_back(name);
            loaded.push_back(t != nullptr);
        });
    }
    cache.waitForAsyncLoads();
    EXPECT_EQ(cache.pendingAsyncLoads(), 0u);
    runFrames(1);
    // Compares the whole sequence, so a lost, doubled or early callback shows up as well as a
    // swapped pair.
    EXPECT_EQ(completed, names);
    // The expectation above does not end the test when it fails, so the loop is bounded by both
    // sizes in case callbacks are missing.
    for (size_t i = 0; i < names.size() && i < loaded.size(); ++i) {
        EXPECT_EQ(loaded[i], names[i] != "missing.png") << names[i];
    }
}

TEST_F(TextureCacheTest, FileLoadedAtOnceWhileItsAsyncLoadWaitsAnswersBoth) {
    runNewScene();
    // Slow loads first, so the later requests are still queued when the
    // same files are loaded synchronously.
    std::vector<std::string> names;
    for (int i = 0; i < 6; ++i) {
        names.push_back("slow" + std::to_string(i) + ".png");
        writePng(names.back(), 700, 700, Color4B(1, 2, 3, 255));
    }
    writePng("kept.png", 7, 3, Color4B(0, 255, 0, 255));
    writePng("dropped.png", 5, 9, Color4B(255, 0, 0, 255));
    names.push_back("kept.png");
    names.push_back("dropped.png");
    TextureCache& cache = *Director::instance().getTextureCache();
    std::map<std::string, std::shared_ptr<Texture>> results;
    for (const auto& name : names) {
        cache.addImageAsync(name, [&, name](std::shared_ptr<Texture> t) { results[name] = std::move(t); });
    }
    // The synchronous call cannot wait for the queue: it returns the texture at once, and the
    // asynchronous request for the same file must later hand out this same object, not a second
    // copy.
    auto kept = cache.addImage("kept.png");
    ASSERT_TRUE(kept);
    ASSERT_TRUE(cache.addImage("dropped.png"));
    cache.waitForAsyncLoads();
    // Removed after the loaders are done with it, before its completion runs.
    cache.removeTextureForKey("dropped.png");
    runFrames(1);
    // All eight requests must be answered, including the two whose files were loaded in the
    // meantime.
    ASSERT_EQ(results.size(), names.size());
    EXPECT_EQ(results.at("kept.png"), kept) << "one texture for the file";
    ASSERT_TRUE(results.at("dropped.png")) << "a texture removed meanwhile is loaded again";
    EXPECT_EQ(results.at("dropped.png")->getPixelsWide(), 5);
    EXPECT_EQ(results.at("dropped.png")->getPixelsHigh(), 9);
    // The texture loaded again also goes back into the cache, so later users share it with the
    // callback's receiver.
    EXPECT_EQ(cache.getTextureForKey("dropped.png"), results.at("dropped.png"));
}

TEST_F(TextureCacheTest, ImagesAddedUnderAKeyAndRemoved) {
    TextureCache& cache = *Director::instance().getTextureCache();
    // The key need not be the name of a file. The texture is found under it and sprites report it
    // as their texture name.
    auto texture = cache.addImage(solidImage(4, 2, Color4B(1, 2, 3, 4)), "image_1_2.png");
    ASSERT_TRUE(texture);
    EXPECT_EQ(cache.getTextureForKey("image_1_2.png"), texture);
    auto sprite = Sprite::createWithTexture(texture);
    EXPECT_EQ(sprite->getInspectTexture(), "image_1_2.png");
    EXPECT_EQ(sprite->getContentSize(), Size(4, 2));
    const auto* px = static_cast<const uint8_t*>(texture->getSurface()->pixels);
    // The colour bytes must reach the surface unchanged in red, green, blue, alpha order.
    // Multiplied by the alpha of 4 / 255 they would all round to 0, so this also shows that the
    // colours are not premultiplied.
    EXPECT_EQ((std::vector<uint8_t>(px, px + 4)), (std::vector<uint8_t>{1, 2, 3, 4}));
    // Removal takes away the cache's entry only; the sprite and the local pointer still hold the
    // texture.
    cache.removeTextureForKey("image_1_2.png");
    EXPECT_EQ(cache.getTextureForKey("image_1_2.png"), nullptr);
}

TEST_F(TextureCacheTest, SpritesOfFilesReportTheBaseNameAndSurviveMissingFiles) {
    std::string sub = dir_ + "/ui";
    ASSERT_EQ(mkdir(sub.c_str(), 0755), 0);
    writePng("ui/btn_start1.png", 6, 3, Color4B(0, 0, 255, 255));
    auto sprite = Sprite::create("ui/btn_start1.png");
    ASSERT_TRUE(sprite);
    // Only the last part of the path is reported, while the file is loaded by its full relative
    // path.
    EXPECT_EQ(sprite->getInspectTexture(), "btn_start1.png");
    EXPECT_EQ(sprite->getContentSize(), Size(6, 3));

    // A missing image still gives a usable sprite, with no texture name and no size, so callers
    // need not check for null.
    auto missing = Sprite::create("nothing-here.png");
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->getInspectTexture(), "");
    EXPECT_EQ(missing->getContentSize(), Size(0, 0));

    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is loaded below.
    std::ofstream(dir_ + "/broken.png") << "not a png";
    EXPECT_EQ(Director::instance().getTextureCache()->addImage("broken.png"), nullptr);
}

TEST_F(TextureCacheTest, ImageSavesPngAtomicallyAndRejectsBadInput) {
    Image image = solidImage(7, 5, Color4B(10, 20, 30, 40));
    const std::string path = dir_ + "/sheet.png";
    ASSERT_TRUE(image.saveToFile(path));
    Image reread;
    ASSERT_TRUE(reread.initWithImageFile(path));
    EXPECT_EQ(reread.getWidth(), 7);
    EXPECT_EQ(reread.getHeight(), 5);
    // The partly transparent pixels must come back byte for byte, so neither saving nor loading
    // may alter the colours by their alpha.
    EXPECT_EQ(reread.getData(), image.getData());
    int besideIt = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
        // rfind with position 0 tests for a prefix, so a leftover such as sheet.png with a further
        // suffix would be counted beside the file itself.
        besideIt += entry.path().filename().string().rfind("sheet.png", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(besideIt, 1) << "no temporary left behind";

    // Failures leave the old file as it was.
    Image empty;
    // An image without pixels must be refused before the existing file is touched; the reread
    // below proves that the old contents are still there.
    EXPECT_FALSE(empty.saveToFile(path));
    EXPECT_FALSE(image.saveToFile(dir_ + "/no-such-dir/sheet.png"));
    Image again;
    ASSERT_TRUE(again.initWithImageFile(path));
    EXPECT_EQ(again.getData(), image.getData());

    const uint8_t few[8] = {};
    Image bad;
    // A 2 x 2 image needs 16 bytes at four a pixel, and only 8 are given.
    EXPECT_FALSE(bad.initWithRawData(few, sizeof few, 2, 2));
    // Here the product alone would pass: -1 * -2 is 2 pixels, exactly the 8 bytes given. The sides
    // have to be checked one by one.
    EXPECT_FALSE(bad.initWithRawData(few, sizeof few, -1, -2));
    EXPECT_FALSE(bad.isValid());
}
