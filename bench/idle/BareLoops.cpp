/*
 * Runs a window with one static texture until quit, in two ways: one loop sleeps until an event
 * arrives, the other redraws every 25 ms. Both use nothing but SDL, and both must check ok()
 * before drawing, returning 1 when the window could not be made.
 */
#include "bench/idle/BareLoops.h"

#include <SDL.h>

#include <cstdio>
#include <vector>

namespace bench {

namespace {

// A window, its renderer and one full-window texture, made as the app makes them.
class BareWindow {
public:
    // Any failed step leaves the later handles null. The texture comes last and needs the others,
    // so ok() tests it alone.
    BareWindow(int width, int height) {
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return;
        window_ = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                   SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (window_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
        if (!renderer_) return;
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
        std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
        for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = 0xff000000u | static_cast<uint32_t>(i * 2654435761u);
        if (texture_) SDL_UpdateTexture(texture_, nullptr, pixels.data(), width * 4);
    }
    ~BareWindow() {
        if (texture_) SDL_DestroyTexture(texture_);
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
        SDL_Quit();
    }
    BareWindow(const BareWindow&) = delete;
    BareWindow& operator=(const BareWindow&) = delete;

    bool ok() const {
        if (!texture_) std::fprintf(stderr, "bench_idle: no window: %s\n", SDL_GetError());
        return texture_ != nullptr;
    }
    void draw() {
        SDL_RenderClear(renderer_);
        SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
        SDL_RenderPresent(renderer_);
    }

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
};

} // namespace

int runBareEventLoop(int width, int height) {
    BareWindow window(width, height);
    if (!window.ok()) return 1;
    window.draw();
    SDL_Event event;
    // Blocks without using a timer; a redraw happens only when the window system reports the
    // contents exposed.
    while (SDL_WaitEvent(&event)) {
        if (event.type == SDL_QUIT) break;
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) window.draw();
    }
    return 0;
}

int runBareDrawingLoop(int width, int height) {
    BareWindow window(width, height);
    if (!window.ok()) return 1;
    const Uint32 interval = 25;
    Uint32 next = SDL_GetTicks();
    for (;;) {
        SDL_Event event;
        while (SDL_PollEvent(&event))
            if (event.type == SDL_QUIT) return 0;
        window.draw();
        // The deadline advances by a fixed step, so drawing time comes out of the wait: from 1000,
        // a draw ending at 1008 sleeps 17 ms until 1025. One ending at 1040 is late, so the
        // schedule restarts there instead of catching up in a burst. The signed difference stays
        // right when the 32-bit tick counter wraps.
        next += interval;
        const Uint32 now = SDL_GetTicks();
        if (static_cast<Sint32>(next - now) > 0)
            SDL_Delay(next - now);
        else
            next = now;
    }
}

} // namespace bench
