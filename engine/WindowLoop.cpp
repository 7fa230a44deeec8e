/*
 * Drives the program in a window: run() polls SDL events, draws a frame through the director,
 * presents it and sleeps until the next is due. Events become touches, key codes and text for the
 * dispatcher and the text receiver, with the left mouse button acting as a single touch. The mouse
 * and focus handlers share mouseDown_, so moves and releases are passed on only while a touch is
 * open.
 */
#include "engine/WindowLoop.h"

#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/TextInput.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace engine {

namespace {

constexpr int kMouseTouchId = 0;
constexpr double kLongestFrameSeconds = 0.25;

} // namespace

WindowLoop::WindowLoop(Application& application) : application_(application) {}

KeyCode WindowLoop::translateKey(SDL_Keycode key) {
    switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return KeyCode::BACK;
    case SDLK_BACKSPACE: return KeyCode::BACKSPACE;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyCode::ENTER;
    case SDLK_TAB: return KeyCode::TAB;
    case SDLK_SPACE: return KeyCode::SPACE;
    case SDLK_LEFT: return KeyCode::LEFT_ARROW;
    case SDLK_RIGHT: return KeyCode::RIGHT_ARROW;
    case SDLK_UP: return KeyCode::UP_ARROW;
    case SDLK_DOWN: return KeyCode::DOWN_ARROW;
    case SDLK_MENU: return KeyCode::MENU;
    default: return KeyCode::OTHER;
    }
}

int WindowLoop::run() {
    using Clock = std::chrono::steady_clock;
    Director& director = Director::instance();
    auto last = Clock::now();
    auto next = last;
    while (!director.isEndRequested()) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) handleEvent(event);
        // An event may have requested the end, so it is checked again before drawing.
        if (director.isEndRequested()) break;
        if (!director.isAnimating()) {
            // Minimised: no frames, just wait for the window to come back.
            SDL_WaitEventTimeout(nullptr, 100);
            // Resetting both times keeps the wait while minimised out of the next step and its
            // schedule.
            last = next = Clock::now();
            continue;
        }
        auto now = Clock::now();
        // A stall of 2 seconds is passed on as 0.25, so animations do not leap ahead.
        double dt = std::min(std::chrono::duration<double>(now - last).count(), kLongestFrameSeconds);
        last = now;
        director.drawFrame(static_cast<float>(dt));
        SDL_RenderPresent(director.getRenderer());
        // At least one millisecond, so a zero interval cannot make the loop spin.
        auto interval = std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(std::max(director.getAnimationInterval(), 0.001)));
        next += interval;
        now = Clock::now();
        // Deadlines advance by the interval, so small sleep errors do not add up. A frame that ran
        // past its deadline restarts the schedule from now instead of rushing several frames to
        // catch up.
        if (next < now) next = now;
        std::this_thread::sleep_until(next);
    }
    return 0;
}

// Scales window coordinates to the director's size and flips y, as SDL counts down from the top.
// With an 800x600 window and a size of 1600x1200, (400, 150) becomes (800, 900).
Vec2 WindowLoop::toWorld(int x, int y) const {
    Director& director = Director::instance();
    Size pixels = director.getWinSize();
    int windowW = 0;
    int windowH = 0;
    SDL_GetWindowSize(application_.window_.get(), &windowW, &windowH);
    float scaleX = windowW > 0 ? pixels.width / static_cast<float>(windowW) : 1.0f;
    float scaleY = windowH > 0 ? pixels.height / static_cast<float>(windowH) : 1.0f;
    return Vec2(static_cast<float>(x) * scaleX, pixels.height - static_cast<float>(y) * scaleY);
}

void WindowLoop::handleEvent(const SDL_Event& event) {
    EventDispatcher* dispatcher = Director::instance().getEventDispatcher();
    switch (event.type) {
    case SDL_QUIT: Director::instance().end(); break;
    case SDL_WINDOWEVENT: handleWindowEvent(event.window); break;
    case SDL_MOUSEBUTTONDOWN:
        // A second press without a release would begin the same touch id twice.
        if (event.button.button != SDL_BUTTON_LEFT || mouseDown_) break;
        mouseDown_ = true;
        dispatcher->dispatchTouchBegan(kMouseTouchId, toWorld(event.button.x, event.button.y));
        break;
    case SDL_MOUSEMOTION:
        if (mouseDown_) dispatcher->dispatchTouchMoved(kMouseTouchId, toWorld(event.motion.x, event.motion.y));
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
        mouseDown_ = false;
        dispatcher->dispatchTouchEnded(kMouseTouchId, toWorld(event.button.x, event.button.y));
        break;
    case SDL_KEYDOWN:
        // Held keys send repeated key-downs; only the first is passed on.
        if (!event.key.repeat) dispatcher->dispatchKeyPressed(translateKey(event.key.keysym.sym));
        break;
    case SDL_KEYUP: dispatcher->dispatchKeyReleased(translateKey(event.key.keysym.sym)); break;
    case SDL_TEXTINPUT: TextInput::instance().commit(event.text.text); break;
    case SDL_TEXTEDITING: TextInput::instance().compose(event.edit.text); break;
    default: break;
    }
}

void WindowLoop::handleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN: application_.enterBackground(); break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
        application_.enterForeground();
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        // A touch in progress when focus goes never gets its release.
        if (mouseDown_) {
            // Cleared so that a release arriving later is ignored and the next press starts a new
            // touch.
            mouseDown_ = false;
            Director::instance().getEventDispatcher()->cancelAllTouches();
        }
        break;
    default: break;
    }
}

} // namespace engine
