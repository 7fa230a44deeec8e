/*
 * Destroys SDL windows and renderers for their smart pointers, and calls SDL_Quit at a session's
 * end only if its last init() succeeded.
 */
#include "engine/platform/SdlHandles.h"

#include <SDL.h>

namespace engine {

void SdlWindowDeleter::operator()(SDL_Window* window) const {
    SDL_DestroyWindow(window);
}

void SdlRendererDeleter::operator()(SDL_Renderer* renderer) const {
    SDL_DestroyRenderer(renderer);
}

SdlSession::~SdlSession() {
    if (active_) SDL_Quit();
}

bool SdlSession::init(std::uint32_t flags) {
    active_ = SDL_Init(flags) == 0;
    return active_;
}

} // namespace engine
