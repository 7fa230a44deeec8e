#include "engine/platform/WindowLoop.h"

#include "engine/events/EventDispatcher.h"
#include "engine/platform/Application.h"
#include "engine/scene/Director.h"
#include "engine/ui/TextInput.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace engine {

namespace {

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
        if (director.isEndRequested()) break;
        if (!director.isAnimating()) {
            // Minimised: no frames, just wait for the window to come back.
            SDL_WaitEventTimeout(nullptr, 100);
            last = next = Clock::now();
            continue;
        }
        auto now = Clock::now();
        double dt = std::min(std::chrono::duration<double>(now - last).count(), kLongestFrameSeconds);
        last = now;
        director.drawFrame(static_cast<float>(dt));
        SDL_RenderPresent(director.getRenderer());
        auto interval = std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(std::max(director.getAnimationInterval(), 0.001)));
        next += interval;
        now = Clock::now();
        if (next < now) next = now;
        std::this_thread::sleep_until(next);
    }
    return 0;
}

void WindowLoop::dispatchPointer(const PointerEvent& pointer) {
    EventDispatcher* dispatcher = Director::instance().getEventDispatcher();
    switch (pointer.phase) {
    case PointerEvent::Phase::BEGAN: dispatcher->dispatchTouchBegan(pointer.id, pointer.point); break;
    case PointerEvent::Phase::MOVED: dispatcher->dispatchTouchMoved(pointer.id, pointer.point); break;
    case PointerEvent::Phase::ENDED: dispatcher->dispatchTouchEnded(pointer.id, pointer.point); break;
    case PointerEvent::Phase::CANCELLED: dispatcher->dispatchTouchCancelled(pointer.id, pointer.point); break;
    }
}

void WindowLoop::handleEvent(const SDL_Event& event) {
    EventDispatcher* dispatcher = Director::instance().getEventDispatcher();
    switch (event.type) {
    case SDL_QUIT: Director::instance().end(); break;
    case SDL_WINDOWEVENT: handleWindowEvent(event.window); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // Every sample is delivered, however many arrive in one frame, so a
        // fast stroke keeps all its points.
        // SDL hands positions over in the letterboxed picture's pixels.
        int windowW = 0;
        int windowH = 0;
        SDL_RenderGetLogicalSize(Director::instance().getRenderer(), &windowW, &windowH);
        if (windowW == 0) SDL_GetWindowSize(application_.window_.get(), &windowW, &windowH);
        pointers_.setSizes(windowW, windowH, Director::instance().getWinSize());
        if (auto pointer = pointers_.translate(event)) dispatchPointer(*pointer);
        break;
    }
    case SDL_KEYDOWN:
        if (event.key.keysym.sym == SDLK_F11) {
            if (!event.key.repeat) application_.toggleFullScreen();
        } else if (!event.key.repeat) {
            dispatcher->dispatchKeyPressed(translateKey(event.key.keysym.sym));
        }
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
    case SDL_WINDOWEVENT_EXPOSED: application_.enterForeground(); break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        // A touch in progress when focus goes never gets its release.
        for (const PointerEvent& pointer : pointers_.cancelAll()) dispatchPointer(pointer);
        break;
    default: break;
    }
}

} // namespace engine
