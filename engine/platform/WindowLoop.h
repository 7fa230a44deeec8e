#pragma once
// The real-time loop of a windowed run: SDL events (mouse, fingers, pens)
// become touches, and keys,
// text and lifecycle notifications; frames are paced at the director's
// animation interval while something moves, and none are drawn while the
// window is minimised. When nothing moves the loop waits for an event or the
// next timer, and a frame that changed nothing is not drawn again.

#include "engine/base/KeyCode.h"
#include "engine/base/Vec2.h"
#include "engine/platform/PointerTranslator.h"

#include <SDL.h>

#include <chrono>

namespace engine {

class Application;

class WindowLoop {
public:
    explicit WindowLoop(Application& application);
    /// Runs until the program or the window asks to end; returns the exit status.
    int run();

    /// The key the scenes see for an SDL key (Escape and AC Back are both BACK).
    static KeyCode translateKey(SDL_Keycode key);

private:
    using Clock = std::chrono::steady_clock;

    /// Lets work posted from another thread wake the loop from a wait.
    static void installWakeUp();
    /// Waits for an event or the next timer; false (no wait) when a timer is due now.
    bool waitWhileIdle(Clock::time_point lastFrame, bool& wanted);
    /// Hands the event on; true when it asks for a frame to be drawn.
    bool handleEvent(const SDL_Event& event);
    void handleWindowEvent(const SDL_WindowEvent& event);
    /// Tells the pointer translator the window's and the picture's current sizes.
    void updatePointerSizes();
    /// Hands a mouse, finger or pen event to the touch listeners.
    void dispatchPointer(const PointerEvent& pointer);

    Application& application_;
    PointerTranslator pointers_;
};

} // namespace engine
