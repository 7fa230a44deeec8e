#pragma once
// Plays a parsed script against the running program in virtual time: every
// frame advances exactly 1/40 s, and the texture loader is waited for before
// each frame so that asynchronous completions land on the same frame every run.

#include "engine/base/Vec2.h"
#include "engine/headless/ScriptCommand.h"

#include <SDL.h>
#include <functional>
#include <iosfwd>
#include <set>
#include <string>
#include <vector>

namespace engine {

class ScriptRunner {
public:
    /// Exit statuses of a run.
    static constexpr int kExitOk = 0;
    static constexpr int kExitFailed = 3;
    static constexpr float kFrameSeconds = 1.0f / 40.0f;
    static constexpr double kSettleRealSeconds = 15.0;

    /// The lifecycle notifications `background` and `foreground` send.
    struct Lifecycle {
        std::function<void()> enterBackground;
        std::function<void()> enterForeground;
    };

    /// `renderer` is read for shots; `shotsDir` receives NAME.png files.
    ScriptRunner(SDL_Renderer* renderer, std::string shotsDir, Lifecycle lifecycle, std::ostream& out,
                 std::ostream& err);

    /// Runs the commands in order. 0 when they ran through, on `quit` or when
    /// the program ended itself (the rest is skipped); 3 on the first failure;
    /// 128 + signal when SIGTERM or SIGINT arrived (see InterruptSignals).
    int run(const std::vector<ScriptCommand>& commands);
    /// Frames run so far.
    uint64_t framesRun() const { return frames_; }
    /// Screenshots written so far, each file counted once however often it was shot.
    size_t shotsWritten() const { return shotFiles_.size(); }

private:
    enum class Outcome { Continue, Ended, Failed };

    Outcome execute(const ScriptCommand& command);
    /// One virtual frame; false once the program has asked to end or a stop signal came.
    bool frame();
    Outcome frames(long count);
    Outcome settle(const ScriptCommand& command);
    /// Real time without a frame, for another process to act meanwhile.
    Outcome pause(const ScriptCommand& command);
    Outcome touch(const ScriptCommand& command);
    Outcome drag(const ScriptCommand& command);
    Outcome wheel(const ScriptCommand& command);
    /// The window point of a touch or wheel target; false when no node matches.
    bool targetPoint(const ScriptCommand& command, Vec2& point);
    Outcome key(const ScriptCommand& command);
    Outcome type(const ScriptCommand& command);
    Outcome shot(const ScriptCommand& command);
    Outcome print(const ScriptCommand& command);
    Outcome expect(const ScriptCommand& command);
    Outcome fail(const ScriptCommand& command, const std::string& message);
    /// Texture loads in flight or completions queued for the main thread.
    bool mainThreadWorkPending() const;
    Vec2 toWindow(float xPercent, float yPercent) const;

    SDL_Renderer* renderer_;
    std::string shotsDir_;
    Lifecycle lifecycle_;
    std::ostream& out_;
    std::ostream& err_;
    uint64_t frames_ = 0;
    std::set<std::string> shotFiles_;
};

} // namespace engine
