#pragma once
// Switches the window between its own place and covering its whole display.
// A window manager covers the display when SDL asks it to; without one (a
// kiosk, a school's bare X session) nothing answers that request, the window
// keeps its size and SDL draws a display-sized picture into it, of which
// only the top-left corner shows. So the window is first moved and sized over
// the display itself, which holds with or without a window manager, and is
// given its own place back when it leaves full screen.

#include <optional>

struct SDL_Window;

namespace engine {

class FullScreen {
public:
    /// True while SDL has the window full screen.
    static bool isOn(SDL_Window* window);
    /// Covers the display the window is on (the first one when SDL cannot
    /// tell) and remembers the window's place; false, said on standard
    /// error, when SDL refuses full screen.
    bool enter(SDL_Window* window);
    /// Back to the place the window had before enter().
    void leave(SDL_Window* window);
    /// enter() or leave(), whichever the window's state calls for.
    void toggle(SDL_Window* window);

private:
    struct Place {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };
    std::optional<Place> windowed_;
};

} // namespace engine
