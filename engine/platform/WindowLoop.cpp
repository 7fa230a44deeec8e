#include "engine/platform/WindowLoop.h"

#include "engine/events/EventDispatcher.h"
#include "engine/platform/Application.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "engine/ui/TextInput.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

namespace engine {

namespace {

constexpr double kLongestFrameSeconds = 0.25;
// A waiting loop looks again at least this often, whatever it waits for.
constexpr double kLongestIdleWaitSeconds = 1.0;

double secondsSince(std::chrono::steady_clock::time_point then) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - then).count();
}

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
    Director& director = Director::instance();
    installWakeUp();
    auto last = Clock::now();
    auto next = last;
    bool wanted = true; // the first frame, and after an input or a window change
    bool slept = false;
    while (!director.isEndRequested()) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) wanted = handleEvent(event) || wanted;
        if (director.isEndRequested()) break;
        if (!director.isAnimating()) {
            // Minimised: no frames, just wait for the window to come back.
            SDL_WaitEventTimeout(nullptr, 100);
            last = next = Clock::now();
            wanted = true;
            continue;
        }
        if (!wanted && director.isIdle() && waitWhileIdle(last, wanted)) {
            slept = true;
            next = Clock::now();
            continue;
        }
        const auto now = Clock::now();
        // After a wait the timers get the time that passed; otherwise a stall
        // (a window drag, a slow disk) does not make everything jump.
        double dt = std::chrono::duration<double>(now - last).count();
        if (!slept) dt = std::min(dt, kLongestFrameSeconds);
        last = now;
        slept = false;
        if (director.advance(static_cast<float>(dt)) || wanted) {
            director.drawAdvancedFrame();
            SDL_RenderPresent(director.getRenderer());
        }
        wanted = false;
        next += std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(std::max(director.getAnimationInterval(), 0.001)));
        next = std::max(next, Clock::now());
        std::this_thread::sleep_until(next);
    }
    Director::instance().getScheduler()->setWakeUp(nullptr);
    return 0;
}

void WindowLoop::installWakeUp() {
    // Work posted from another thread wakes a loop that waits for events.
    static const Uint32 wakeEvent = SDL_RegisterEvents(1);
    Director::instance().getScheduler()->setWakeUp([] {
        if (wakeEvent == static_cast<Uint32>(-1)) return;
        SDL_Event wake{};
        wake.type = wakeEvent;
        SDL_PushEvent(&wake);
    });
}

bool WindowLoop::waitWhileIdle(Clock::time_point lastFrame, bool& wanted) {
    // Nothing moves: wait for an event or the next timer, whichever comes first.
    const double dueIn = Director::instance().secondsUntilNextTimer() - secondsSince(lastFrame);
    if (dueIn <= 0) return false;
    const double wait = std::min(dueIn, kLongestIdleWaitSeconds);
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, static_cast<int>(std::ceil(wait * 1000)))) {
        wanted = handleEvent(event) || wanted;
    }
    return true;
}

void WindowLoop::updatePointerSizes() {
    int windowW = 0;
    int windowH = 0;
    SDL_RenderGetLogicalSize(Director::instance().getRenderer(), &windowW, &windowH);
    if (windowW == 0) SDL_GetWindowSize(application_.window_.get(), &windowW, &windowH);
    pointers_.setSizes(windowW, windowH, Director::instance().getWinSize());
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

bool WindowLoop::handleEvent(const SDL_Event& event) {
    EventDispatcher* dispatcher = Director::instance().getEventDispatcher();
    switch (event.type) {
    case SDL_QUIT: Director::instance().end(); return true;
    // Shown, exposed, resized: the picture is drawn again.
    case SDL_WINDOWEVENT: handleWindowEvent(event.window); return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // Every sample is delivered, however many arrive in one frame, so a
        // fast stroke keeps all its points.
        // SDL hands positions over in the letterboxed picture's pixels.
        updatePointerSizes();
        // A pointer moving over the window without a press asks for no frame.
        const auto pointer = pointers_.translate(event);
        if (pointer) dispatchPointer(*pointer);
        return pointer.has_value();
    }
    case SDL_MOUSEWHEEL: {
        if (event.wheel.which == SDL_TOUCH_MOUSEID) return false;
        // The pointer's place in the letterboxed picture, from the window's.
        int mouseX = 0;
        int mouseY = 0;
        SDL_GetMouseState(&mouseX, &mouseY);
        float x = static_cast<float>(mouseX);
        float y = static_cast<float>(mouseY);
        SDL_Renderer* renderer = Director::instance().getRenderer();
        if (renderer) SDL_RenderWindowToLogical(renderer, mouseX, mouseY, &x, &y);
        updatePointerSizes();
        const auto [point, notches] = pointers_.wheel(event.wheel, x, y);
        dispatcher->dispatchMouseScroll(point, notches);
        return true;
    }
    case SDL_KEYDOWN:
        if (event.key.keysym.sym == SDLK_F11) {
            if (!event.key.repeat) application_.toggleFullScreen();
        } else if (!event.key.repeat) {
            dispatcher->dispatchKeyPressed(translateKey(event.key.keysym.sym));
        }
        return true;
    case SDL_KEYUP: dispatcher->dispatchKeyReleased(translateKey(event.key.keysym.sym)); return true;
    case SDL_TEXTINPUT: TextInput::instance().commit(event.text.text); return true;
    case SDL_TEXTEDITING: TextInput::instance().compose(event.edit.text); return true;
    default: return false; // among them the wake-up for work posted to the main thread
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
