#pragma once
// Owners of the SDL window and renderer, released in the right order by
// declaring the window before the renderer that draws into it. SDL's own
// header stays out of here: the application object includes this above the
// engine.

#include <cstdint>
#include <memory>

struct SDL_Renderer;
struct SDL_Window;

namespace engine {

struct SdlWindowDeleter {
    void operator()(SDL_Window* window) const;
};
struct SdlRendererDeleter {
    void operator()(SDL_Renderer* renderer) const;
};
using SdlWindowPtr = std::unique_ptr<SDL_Window, SdlWindowDeleter>;
using SdlRendererPtr = std::unique_ptr<SDL_Renderer, SdlRendererDeleter>;

/// Calls SDL_Quit when the program's use of SDL ends.
class SdlSession {
public:
    SdlSession() = default;
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;
    ~SdlSession();
    /// Initialises the subsystems (SDL_INIT_* flags); false (SDL_GetError tells why) on failure.
    bool init(std::uint32_t flags);

private:
    bool active_ = false;
};

} // namespace engine
