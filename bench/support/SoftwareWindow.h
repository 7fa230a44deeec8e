#pragma once
// A window-sized surface drawn by SDL's software renderer, handed to the
// director as its renderer, as the headless app runs. The director lets go of
// it and forgets its scenes before the renderer goes.

#include "engine/base/Size.h"
#include "engine/scene/Director.h"

#include <SDL.h>

namespace bench {

class SoftwareWindow {
public:
    SoftwareWindow(int width, int height)
        : size_(static_cast<float>(width), static_cast<float>(height)),
          target_(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32)),
          renderer_(SDL_CreateSoftwareRenderer(target_)) {
        engine::Director::instance().setRenderer(renderer_, size_);
    }
    ~SoftwareWindow() {
        engine::Director::instance().reset();
        engine::Director::instance().setRenderer(nullptr, size_);
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(target_);
    }
    SoftwareWindow(const SoftwareWindow&) = delete;
    SoftwareWindow& operator=(const SoftwareWindow&) = delete;

private:
    engine::Size size_;
    SDL_Surface* target_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

} // namespace bench
