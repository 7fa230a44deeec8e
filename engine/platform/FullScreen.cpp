/*
 * Moves a window in and out of full screen while keeping its earlier place in windowed_. enter()
 * saves that place only once SDL has accepted the switch, and leave() puts it back; toggle() picks
 * between them by asking SDL for the window's state, not by a flag of its own.
 */
#include "engine/platform/FullScreen.h"

#include "common/Log.h"

#include <SDL.h>

namespace engine {

bool FullScreen::isOn(SDL_Window* window) {
    // SDL_WINDOW_FULLSCREEN_DESKTOP contains this bit, so the test holds for both kinds of full
    // screen.
    return window && (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
}

bool FullScreen::enter(SDL_Window* window) {
    // Stopping here when already full screen keeps windowed_ from being overwritten with the
    // display's size.
    if (!window || isOn(window)) return window != nullptr;
    Place place;
    SDL_GetWindowPosition(window, &place.x, &place.y);
    SDL_GetWindowSize(window, &place.width, &place.height);
    int display = SDL_GetWindowDisplayIndex(window);
    if (display < 0) display = 0;
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(display, &bounds) == 0) {
        SDL_SetWindowPosition(window, bounds.x, bounds.y);
        SDL_SetWindowSize(window, bounds.w, bounds.h);
    } else {
        common::logWarning("quillora") << "cannot read the screen's size: " << SDL_GetError();
    }
    if (SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        common::logWarning("quillora") << "cannot switch full screen: " << SDL_GetError();
        // The window already covers the display by now, so a refused switch has to undo that.
        SDL_SetWindowSize(window, place.width, place.height);
        SDL_SetWindowPosition(window, place.x, place.y);
        return false;
    }
    windowed_ = place;
    return true;
}

void FullScreen::leave(SDL_Window* window) {
    if (!isOn(window)) return;
    if (SDL_SetWindowFullscreen(window, 0) != 0) {
        common::logWarning("quillora") << "cannot leave full screen: " << SDL_GetError();
        return;
    }
    // SDL would give back the size the window had just before full screen,
    // which is the display's own.
    if (windowed_) {
        SDL_SetWindowSize(window, windowed_->width, windowed_->height);
        SDL_SetWindowPosition(window, windowed_->x, windowed_->y);
    }
}

void FullScreen::toggle(SDL_Window* window) {
    if (isOn(window)) {
        leave(window);
    } else {
        enter(window);
    }
}

} // namespace engine
