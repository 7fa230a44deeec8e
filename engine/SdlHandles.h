#pragma once
// Owners of the SDL window and renderer, released in the right order by
// declaring the window before the renderer that draws into it.

#include <SDL.h>
#include <memory>

namespace engine {

struct SdlWindowDeleter {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
};
struct SdlRendererDeleter {
    void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
};
using SdlWindowPtr = std::unique_ptr<SDL_Window, SdlWindowDeleter>;
using SdlRendererPtr = std::unique_ptr<SDL_Renderer, SdlRendererDeleter>;

/// Calls SDL_Quit when the program's use of SDL ends.
class SdlSession {
public:
    SdlSession() = default;
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;
    ~SdlSession() {
        if (active_) SDL_Quit();
    }
    /// Initialises the subsystems; false (SDL_GetError tells why) on failure.
    bool init(Uint32 flags) {
        active_ = SDL_Init(flags) == 0;
        return active_;
    }

private:
    bool active_ = false;
};

} // namespace engine
