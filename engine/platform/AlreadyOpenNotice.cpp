/*
 * Opens a small window, draws the given text in its middle and blocks until the user dismisses it
 * or the time runs out. SDL is started just for this call, and the window, renderer, font, surface
 * and texture are obtained in that order, each needing the one before. Any gap in that chain ends
 * in a single error check.
 */
#include "engine/platform/AlreadyOpenNotice.h"

#include "engine/platform/SdlHandles.h"
#include "engine/render/FontResolver.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <memory>

namespace engine {

namespace {

constexpr int kWidth = 560;
constexpr int kHeight = 160;
constexpr int kFontSize = 26;
const SDL_Color kPaper{255, 248, 225, 255};
const SDL_Color kInk{110, 62, 20, 255};

struct TextureDeleter {
    void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
};
struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};

// Until a click, a key or the close button, or until the time is over.
void waitForDismissal(SDL_Renderer* renderer, SDL_Texture* line, int lineWidth, int lineHeight) {
    const Uint64 deadline = SDL_GetTicks64() + static_cast<Uint64>(AlreadyOpenNotice::kSeconds) * 1000;
    while (SDL_GetTicks64() < deadline) {
        SDL_Event event;
        // Waits at most 100 ms, so the window is repainted and the deadline checked even when no
        // events come. On a timeout `event` is not filled in and must not be read.
        if (SDL_WaitEventTimeout(&event, 100) != 0) {
            if (event.type == SDL_QUIT || event.type == SDL_KEYDOWN || event.type == SDL_MOUSEBUTTONUP ||
                (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE))
                return;
        }
        SDL_SetRenderDrawColor(renderer, kPaper.r, kPaper.g, kPaper.b, kPaper.a);
        SDL_RenderClear(renderer);
        // Centres the text: 500 by 60 pixels is placed at (30, 50).
        const SDL_Rect at{(kWidth - lineWidth) / 2, (kHeight - lineHeight) / 2, lineWidth, lineHeight};
        SDL_RenderCopy(renderer, line, nullptr, &at);
        SDL_RenderPresent(renderer);
    }
}

} // namespace

bool AlreadyOpenNotice::show(const std::string& title, const std::string& text, std::string& error) {
    SdlSession session;
    if (!session.init(SDL_INIT_VIDEO)) {
        error = SDL_GetError();
        return false;
    }
    {
        // The inner block destroys these objects before `session`, and in reverse order, so the
        // texture goes before its renderer.
        SdlWindowPtr window(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth,
                                             kHeight, SDL_WINDOW_SHOWN));
        SdlRendererPtr renderer(window ? SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE) : nullptr);
        TTF_Font* font = renderer ? FontResolver::instance().font("Arial", kFontSize) : nullptr;
        // Wrapping at 520 pixels leaves at least 20 free on each side.
        std::unique_ptr<SDL_Surface, SurfaceDeleter> surface(
            font ? TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), kInk, kWidth - 40) : nullptr);
        std::unique_ptr<SDL_Texture, TextureDeleter> line(
            surface ? SDL_CreateTextureFromSurface(renderer.get(), surface.get()) : nullptr);
        if (!line) {
            // A renderer without a font gets the fixed message; other failures, including those of
            // SDL_ttf, leave their reason in SDL's error.
            error = font || !renderer ? SDL_GetError() : "no font for the text";
            return false;
        }
        waitForDismissal(renderer.get(), line.get(), surface->w, surface->h);
    }
    return true;
}

} // namespace engine
