#pragma once
// Turns SDL's pointer events (mouse, touch-screen fingers, pens and tablets,
// which SDL 2 reports as a mouse or as fingers) into the engine's touches:
// one touch id per contact, points in renderer pixels with the origin at the
// bottom left. The mouse copies SDL makes of finger events are dropped, so a
// finger never counts twice; a touchpad moves the mouse pointer and its
// fingers are not touches.

#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

#include <SDL.h>

#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace engine {

struct PointerEvent {
    enum class Phase { BEGAN, MOVED, ENDED, CANCELLED };
    Phase phase = Phase::BEGAN;
    /// 0 for the mouse (and pens reported as it), 1 and up for fingers.
    int id = 0;
    /// Renderer pixels, origin bottom left.
    Vec2 point;
};

class PointerTranslator {
public:
    /// Whether a touch device's fingers are touches on the window (a screen or a
    /// tablet) rather than a touchpad moving the mouse.
    using DirectDeviceTest = std::function<bool(SDL_TouchID)>;

    PointerTranslator();
    explicit PointerTranslator(DirectDeviceTest isDirect);

    /// Window size in SDL's window coordinates and the renderer's size in pixels.
    void setSizes(int windowWidth, int windowHeight, Size pixels);
    /// The touch an SDL event means, if any.
    std::optional<PointerEvent> translate(const SDL_Event& event);
    /// Where a wheel event points (renderer pixels, from the pointer at
    /// (x, y) in the coordinates of setSizes) and how far it turned (notches,
    /// x to the right, y away from the user, whichever way round the system's
    /// "natural scrolling" has it).
    std::pair<Vec2, Vec2> wheel(const SDL_MouseWheelEvent& wheel, float x, float y) const;
    /// Ends every contact (focus lost): the touches to cancel.
    std::vector<PointerEvent> cancelAll();

    /// The mouse's touch id.
    static constexpr int kMouseId = 0;

private:
    std::optional<PointerEvent> mouseButton(const SDL_MouseButtonEvent& button, bool down);
    std::optional<PointerEvent> mouseMotion(const SDL_MouseMotionEvent& motion);
    std::optional<PointerEvent> finger(const SDL_TouchFingerEvent& finger);
    Vec2 fromWindow(float x, float y) const;
    Vec2 fromNormalised(float x, float y) const;
    int freeFingerId() const;

    DirectDeviceTest isDirect_;
    int windowWidth_ = 0;
    int windowHeight_ = 0;
    Size pixels_;
    bool mouseDown_ = false;
    Vec2 mousePoint_;
    std::map<std::pair<SDL_TouchID, SDL_FingerID>, std::pair<int, Vec2>> fingers_;
};

} // namespace engine
