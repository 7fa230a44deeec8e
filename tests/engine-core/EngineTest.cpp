/*
 * Builds and takes down the surroundings of an engine test, where a software renderer draws the
 * shared director's frames into a surface in memory. SetUp makes the surface, then the renderer on
 * it, then hands the renderer to the director; TearDown goes the opposite way.
 */
#include "EngineTest.h"

#include "engine/render/TextureCache.h"
#include "engine/services/Files.h"

#include <cstdlib>
#include <filesystem>
#include <vector>

using namespace engine;

void EngineTest::SetUp() {
    // The final 0 keeps a driver already set in the environment.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    Files::instance().setPackageDirectory(dir_);
    surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32));
    ASSERT_TRUE(surface_);
    renderer_ = SDL_CreateSoftwareRenderer(surface_.get());
    ASSERT_NE(renderer_, nullptr) << SDL_GetError();
    Director::instance().setRenderer(renderer_, Size(kWidth, kHeight));
}

void EngineTest::TearDown() {
    // The director lets go of its scene while the renderer still exists, and the renderer goes
    // before the surface it draws on. TearDown also runs after a failed SetUp, hence the null
    // check.
    Director::instance().reset();
    Director::instance().setRenderer(nullptr, Size(kWidth, kHeight));
    if (renderer_) SDL_DestroyRenderer(renderer_);
    surface_.reset();
}

void EngineTest::runFrames(int n) {
    for (int i = 0; i < n; ++i) Director::instance().drawFrame(kFrame);
}

std::shared_ptr<Scene> EngineTest::runNewScene() {
    auto scene = Scene::create();
    Director::instance().runWithScene(scene);
    return scene;
}

Image EngineTest::solidImage(int w, int h, Color4B color) {
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = color.r;
        rgba[i + 1] = color.g;
        rgba[i + 2] = color.b;
        rgba[i + 3] = color.a;
    }
    Image image;
    EXPECT_TRUE(image.initWithRawData(rgba.data(), rgba.size(), w, h));
    return image;
}

std::string EngineTest::writePng(const std::string& name, int w, int h, Color4B color) {
    EXPECT_TRUE(solidImage(w, h, color).saveToFile(dir_ + "/" + name));
    return name;
}

Color4B EngineTest::pixelAt(int x, int y) const {
    // Rows are pitch bytes apart, which can be more than width * 4. RGBA32 keeps the bytes in the
    // order r, g, b, a on every platform.
    const auto* row = static_cast<const uint8_t*>(surface_->pixels) + static_cast<size_t>(y) * surface_->pitch;
    const uint8_t* p = row + static_cast<size_t>(x) * 4;
    return Color4B(p[0], p[1], p[2], p[3]);
}
