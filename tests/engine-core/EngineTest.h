#pragma once
// Fixture for engine tests: a software renderer on an off-screen surface sized
// like a small window, a package directory in a fresh temporary folder, and a
// clean director afterwards. Frames advance by exactly 1/40 s.

#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>

class EngineTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 40.0f;
    static constexpr int kWidth = 200;
    static constexpr int kHeight = 100;

    void SetUp() override;
    void TearDown() override;

    /// Runs `n` frames of 1/40 s.
    void runFrames(int n);
    /// Runs a fresh scene and returns it.
    std::shared_ptr<engine::Scene> runNewScene();
    /// Writes a solid-colour PNG of w x h into the package folder; returns its name.
    std::string writePng(const std::string& name, int w, int h, engine::Color4B color);
    /// A solid-colour image.
    static engine::Image solidImage(int w, int h, engine::Color4B color);
    /// The colour of a window pixel, (0, 0) being the top-left pixel.
    engine::Color4B pixelAt(int x, int y) const;

    TemporaryFolder folder_{"engine-core"};
    const std::string dir_ = folder_.root().string();
    engine::SurfacePtr surface_;
    SDL_Renderer* renderer_ = nullptr;
};
