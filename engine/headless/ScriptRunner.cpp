/*
 * Carries out parsed commands one after another on the live Director, turning them into input
 * events, frames, checks or printed lines. The loop hands each command to a dispatcher, and the
 * Outcome its handler returns decides whether the next one runs. Virtual time moves only through
 * frame(), which input handlers call after dispatching so that the program can react before the
 * next command. Results go to out_, while failures and warnings go to err_ with the script line.
 */
#include "engine/headless/ScriptRunner.h"

#include "engine/events/EventDispatcher.h"
#include "engine/headless/SceneQuery.h"
#include "engine/platform/InterruptSignals.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "engine/services/Audio.h"
#include "engine/services/BackgroundWork.h"
#include "engine/services/Browser.h"
#include "engine/services/HostBridge.h"
#include "engine/services/Settings.h"
#include "engine/ui/Node.h"
#include "engine/ui/TextInput.h"

#include <chrono>
#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <ostream>
#include <thread>

namespace engine {

namespace {

// Shared by all touch commands, so a down, its moves and the up from separate script lines form
// one gesture.
constexpr int kTouchId = 0;

// Escapes line breaks and quotes, so a text takes exactly one output line. Non-ASCII letters stay
// as they are, and invalid UTF-8 is replaced where dump() would otherwise throw.
std::string quoted(const std::string& text) {
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Names a target in the failure messages of touch() and wheel(); tag 7 gives "#7". A point target
// always resolves, so its plain "point" is only a fallback.
std::string describeTarget(const ScriptTarget& target) {
    switch (target.kind) {
    case ScriptTarget::Kind::Tag: return "#" + std::to_string(target.tag);
    case ScriptTarget::Kind::Text: return quoted(target.value);
    case ScriptTarget::Kind::Image: return "img:" + target.value;
    case ScriptTarget::Kind::Point: break;
    }
    return "point";
}

} // namespace

// The renderer and both streams are kept by pointer or reference, not owned, so they must outlive
// the runner.
ScriptRunner::ScriptRunner(SDL_Renderer* renderer, std::string shotsDir, Lifecycle lifecycle, std::ostream& out,
                           std::ostream& err)
    : renderer_(renderer), shotsDir_(std::move(shotsDir)), lifecycle_(std::move(lifecycle)), out_(out), err_(err) {}

int ScriptRunner::run(const std::vector<ScriptCommand>& commands) {
    for (const auto& command : commands) {
        Outcome outcome = execute(command);
        // Flushed after each command, so a process reading the output sees its results before the
        // next command starts.
        out_.flush();
        // Tested before the outcome, because handlers report a signal as Ended, which would
        // otherwise leave with kExitOk. A signal also takes precedence over a failed command.
        if (const int signal = InterruptSignals::received()) {
            err_ << "script line " << command.line << ": stopped by signal " << signal << "\n";
            return InterruptSignals::exitStatusFor(signal);
        }
        if (outcome == Outcome::Ended) return kExitOk;
        if (outcome == Outcome::Failed) return kExitFailed;
    }
    return kExitOk;
}

ScriptRunner::Outcome ScriptRunner::execute(const ScriptCommand& command) {
    using Kind = ScriptCommand::Kind;
    switch (command.kind) {
    // Rounds to the nearest whole frame: 1 s gives 40 frames, while 0.01 s is 0.4 of a frame and
    // runs none.
    case Kind::Wait: return frames(std::lround(command.seconds / kFrameSeconds));
    case Kind::Settle: return settle(command);
    case Kind::Pause: return pause(command);
    case Kind::Tap:
    case Kind::Down:
    case Kind::Move:
    case Kind::Up: return touch(command);
    case Kind::Drag: return drag(command);
    case Kind::Wheel: return wheel(command);
    case Kind::Key: return key(command);
    case Kind::Type: return type(command);
    case Kind::Shot: return shot(command);
    case Kind::Dump: out_ << SceneQuery::dumpJson(SceneQuery::inspectedRoot()) << "\n"; return Outcome::Continue;
    case Kind::Print: return print(command);
    case Kind::Expect: return expect(command);
    case Kind::Background:
        // An empty std::function throws when called, so a runner built without this callback just
        // carries on.
        if (lifecycle_.enterBackground) lifecycle_.enterBackground();
        return Outcome::Continue;
    case Kind::Foreground:
        if (lifecycle_.enterForeground) lifecycle_.enterForeground();
        return Outcome::Continue;
    case Kind::Quit: return Outcome::Ended;
    }
    return Outcome::Continue;
}

bool ScriptRunner::frame() {
    Director& director = Director::instance();
    if (TextureCache* cache = director.getTextureCache()) cache->waitForAsyncLoads();
    // A program in the background draws no frames; virtual time still passes.
    if (director.isAnimating()) director.drawFrame(kFrameSeconds);
    // Counts virtual frames, including those not drawn while the program is in the background.
    ++frames_;
    // Read after the frame, so the frame in which the program asks to end is still counted.
    return !director.isEndRequested() && InterruptSignals::received() == 0;
}

// Stops at the first frame that reports an end; a count of zero runs nothing and continues.
ScriptRunner::Outcome ScriptRunner::frames(long count) {
    for (long i = 0; i < count; ++i) {
        if (!frame()) return Outcome::Ended;
    }
    return Outcome::Continue;
}

// A missing cache or scheduler counts as having no work. Worker threads are not covered here;
// settle() asks BackgroundWork about them.
bool ScriptRunner::mainThreadWorkPending() const {
    Director& director = Director::instance();
    TextureCache* cache = director.getTextureCache();
    Scheduler* scheduler = director.getScheduler();
    return (cache && cache->pendingAsyncLoads() > 0) || (scheduler && scheduler->queuedMainThreadFunctions() > 0);
}

ScriptRunner::Outcome ScriptRunner::settle(const ScriptCommand& command) {
    using Clock = std::chrono::steady_clock;
    // The limit is real time on a steady clock, so neither virtual frames nor a change of the
    // system clock moves it.
    const auto deadline =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kSettleRealSeconds));
    for (;;) {
        // Both sources are read anew on each pass, since a frame that finishes one load may start
        // another or hand work to a thread.
        bool loadsOrQueue = mainThreadWorkPending();
        bool threads = BackgroundWork::instance().pending() > 0;
        if (!loadsOrQueue && !threads) return Outcome::Continue;
        // frame() draws nothing in this state, so looping on would only use up the time limit. The
        // script goes on after the warning.
        if (!Director::instance().isAnimating()) {
            err_ << "script line " << command.line
                 << ": settle in the background: no frame runs, pending work stays pending\n";
            return Outcome::Continue;
        }
        // Running out of time is a warning, not a failure. The check sits between passes, so one
        // slow frame can overrun the limit.
        if (Clock::now() > deadline) {
            err_ << "script line " << command.line
                 << ": settle gave up after 15 s with background work still pending\n";
            return Outcome::Continue;
        }
        if (loadsOrQueue) {
            if (!frame()) return Outcome::Ended;
        } else {
            // Worker threads are waited for in real time without running frames,
            // so the virtual time a settle takes does not depend on the machine's speed.
            if (InterruptSignals::received() != 0) return Outcome::Ended;
            // Keeps the wait from spinning on the processor while still noticing finished work
            // soon.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
}

ScriptRunner::Outcome ScriptRunner::pause(const ScriptCommand& command) {
    using Clock = std::chrono::steady_clock;
    const auto until =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(command.seconds));
    // Sleeps in short slices so that a stop signal ends even a long pause within milliseconds. No
    // frame runs, so the frame count stays the same.
    while (Clock::now() < until) {
        if (InterruptSignals::received() != 0) return Outcome::Ended;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return Outcome::Continue;
}

// Maps percentages to window units: in a 960 by 640 window, (50, 25) becomes (480, 160). Nothing
// is clamped, so a value above 100 lands outside the window.
Vec2 ScriptRunner::toWindow(float xPercent, float yPercent) const {
    Size size = Director::instance().getWinSize();
    return Vec2(size.width / 100.0f * xPercent, size.height / 100.0f * yPercent);
}

bool ScriptRunner::targetPoint(const ScriptCommand& command, Vec2& point) {
    if (command.target.kind == ScriptTarget::Kind::Point) {
        point = toWindow(command.target.point.x, command.target.point.y);
        return true;
    }
    Node* node = SceneQuery::findTarget(SceneQuery::inspectedRoot(), command.target);
    if (!node) return false;
    // Aims at the centre of the box: origin (100, 40) with size 60 by 20 gives (130, 50).
    Rect box = node->getBoundingBoxInWorld();
    point = Vec2(box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2);
    return true;
}

ScriptRunner::Outcome ScriptRunner::wheel(const ScriptCommand& command) {
    Vec2 point;
    if (!targetPoint(command, point)) return fail(command, "no visible node matches " + describeTarget(command.target));
    // Only the vertical amount is set; the scroll is never horizontal.
    Director::instance().getEventDispatcher()->dispatchMouseScroll(point, Vec2(0, command.notches));
    return frame() ? Outcome::Continue : Outcome::Ended;
}

ScriptRunner::Outcome ScriptRunner::touch(const ScriptCommand& command) {
    Vec2 point;
    // The target is resolved once, before any event goes out, so a failed lookup leaves no touch
    // half done.
    if (!targetPoint(command, point)) return fail(command, "no visible node matches " + describeTarget(command.target));
    EventDispatcher* dispatcher = Director::instance().getEventDispatcher();
    using Kind = ScriptCommand::Kind;
    switch (command.kind) {
    case Kind::Tap:
        dispatcher->dispatchTouchBegan(kTouchId, point);
        // Lets the program handle the press before the release arrives. The release reuses the
        // same point, even if the node moved during this frame.
        if (!frame()) return Outcome::Ended;
        dispatcher->dispatchTouchEnded(kTouchId, point);
        break;
    case Kind::Down: dispatcher->dispatchTouchBegan(kTouchId, point); break;
    case Kind::Move: dispatcher->dispatchTouchMoved(kTouchId, point); break;
    // Only Up reaches this branch, since execute() sends just the four touch kinds here.
    default: dispatcher->dispatchTouchEnded(kTouchId, point); break;
    }
    return frame() ? Outcome::Continue : Outcome::Ended;
}

// Runs one frame after the press, one after each move and one after the release, so 4 steps take 6
// frames.
ScriptRunner::Outcome ScriptRunner::drag(const ScriptCommand& command) {
    EventDispatcher* dispatcher = Director::instance().getEventDispatcher();
    Vec2 from = toWindow(command.from.x, command.from.y);
    Vec2 to = toWindow(command.to.x, command.to.y);
    dispatcher->dispatchTouchBegan(kTouchId, from);
    if (!frame()) return Outcome::Ended;
    for (int step = 1; step <= command.steps; ++step) {
        // Runs from 1/steps to exactly 1, so the last move lands on the end point: from x 100 to
        // 300 in 4 steps gives 150, 200, 250 and 300. With zero steps the loop is skipped and
        // nothing is divided.
        float t = static_cast<float>(step) / static_cast<float>(command.steps);
        dispatcher->dispatchTouchMoved(kTouchId, Vec2(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t));
        if (!frame()) return Outcome::Ended;
    }
    dispatcher->dispatchTouchEnded(kTouchId, to);
    return frame() ? Outcome::Continue : Outcome::Ended;
}

ScriptRunner::Outcome ScriptRunner::key(const ScriptCommand& command) {
    // Any text other than "back" and "backspace" is sent as ENTER.
    KeyCode code = command.text == "back"        ? KeyCode::BACK
                   : command.text == "backspace" ? KeyCode::BACKSPACE
                                                 : KeyCode::ENTER;
    EventDispatcher* dispatcher = Director::instance().getEventDispatcher();
    dispatcher->dispatchKeyPressed(code);
    // Press and release go out together, with no frame between them, unlike a tap.
    dispatcher->dispatchKeyReleased(code);
    return frame() ? Outcome::Continue : Outcome::Ended;
}

ScriptRunner::Outcome ScriptRunner::type(const ScriptCommand& command) {
    // A refused commit fails the command before any frame runs.
    if (!TextInput::instance().commit(command.text)) return fail(command, "no edit box has the focus");
    return frame() ? Outcome::Continue : Outcome::Ended;
}

ScriptRunner::Outcome ScriptRunner::shot(const ScriptCommand& command) {
    // The runner works without a renderer until a shot is asked for.
    if (!renderer_) return fail(command, "no renderer to take a shot from");
    std::error_code ec;
    // An existing folder is not an error, so this can run before every shot.
    std::filesystem::create_directories(shotsDir_, ec);
    if (ec) return fail(command, "cannot create the shots folder " + shotsDir_ + ": " + ec.message());
    // The script may shoot before any frame was drawn, so draw the current state first.
    Director::instance().render();
    int width = 0;
    int height = 0;
    // Asks the renderer for its real output size in pixels, which can differ from the window size
    // used for touches.
    if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0 || width <= 0 || height <= 0) {
        return fail(command, std::string("cannot read the frame size: ") + SDL_GetError());
    }
    // Four bytes a pixel: 800 by 600 needs 1,920,000. Widening before the multiplication keeps
    // large sizes from overflowing int.
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    // RGBA32 means the byte order R, G, B, A on any processor. The row length of width * 4 matches
    // the buffer, which has no padding between rows.
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), width * 4) != 0) {
        return fail(command, std::string("cannot read the frame: ") + SDL_GetError());
    }
    Image image;
    std::string path = (std::filesystem::path(shotsDir_) / (command.text + ".png")).string();
    if (!image.initWithRawData(pixels.data(), pixels.size(), width, height) || !image.saveToFile(path)) {
        return fail(command, "cannot write " + path);
    }
    // Recorded only once the file is saved, so a failed shot does not count.
    shotFiles_.insert(path);
    return Outcome::Continue;
}

// Reports the current state without running a frame. An unknown subject prints nothing and still
// continues.
ScriptRunner::Outcome ScriptRunner::print(const ScriptCommand& command) {
    const std::string& subject = command.text;
    if (subject == "scene") {
        out_ << "scene " << SceneQuery::sceneName() << "\n";
    } else if (subject == "audio") {
        for (const auto& line : Audio::instance().takeReport()) out_ << line << "\n";
    } else if (subject == "settings") {
        out_ << "settings " << Settings::instance().toJson() << "\n";
    } else if (subject == "host") {
        for (bool agreed : HostBridge::instance().reports()) out_ << (agreed ? "host agree\n" : "host refuse\n");
    } else if (subject == "texts") {
        for (const auto& text : SceneQuery::visibleTexts(SceneQuery::inspectedRoot()))
            out_ << "text " << quoted(text) << "\n";
    } else if (subject == "browser") {
        for (const auto& url : Browser::instance().openedURLs()) out_ << "browser " << url << "\n";
    }
    return Outcome::Continue;
}

// Checks the state as it is now, without running a frame, so a script must wait or settle first if
// a change is still on its way.
ScriptRunner::Outcome ScriptRunner::expect(const ScriptCommand& command) {
    using E = ScriptCommand::Expectation;
    Node* root = SceneQuery::inspectedRoot();
    switch (command.expectation) {
    case E::Scene: {
        std::string name = SceneQuery::sceneName();
        if (name != command.text)
            return fail(command, "expected scene " + command.text + ", running: " + (name.empty() ? "none" : name));
        break;
    }
    case E::Text:
    case E::NoText: {
        auto texts = SceneQuery::visibleTexts(root);
        // Compares whole strings: "Play" does not match a node showing "Play again".
        bool shown = std::find(texts.begin(), texts.end(), command.text) != texts.end();
        if (command.expectation == E::Text && !shown) return fail(command, "no visible text " + quoted(command.text));
        if (command.expectation == E::NoText && shown)
            return fail(command, "text " + quoted(command.text) + " is visible");
        break;
    }
    case E::Image:
    case E::NoImage: {
        // One visible node with the texture is enough; with none visible this stays false, which
        // satisfies NoImage.
        bool shown = false;
        for (Node* node : SceneQuery::visibleFrontToBack(root))
            shown = shown || SceneQuery::showsTexture(*node, command.text);
        if (command.expectation == E::Image && !shown) return fail(command, "no visible image " + command.text);
        if (command.expectation == E::NoImage && shown) return fail(command, "image " + command.text + " is visible");
        break;
    }
    }
    return Outcome::Continue;
}

// Returns Failed so that handlers can report and leave in one statement; run() then stops with
// kExitFailed.
ScriptRunner::Outcome ScriptRunner::fail(const ScriptCommand& command, const std::string& message) {
    err_ << "script line " << command.line << ": " << message << "\n";
    return Outcome::Failed;
}

} // namespace engine
