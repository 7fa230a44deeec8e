#pragma once
// Owns the running scene and the frame: main-thread queue, scheduler,
// actions, transitions, rendering. One per process.

#include "engine/base/Size.h"

#include <memory>

struct SDL_Renderer;

namespace engine {

class ActionManager;
class EventDispatcher;
class Scene;
class Scheduler;
class TextureCache;
class TransitionScene;

class Director {
public:
    /// The process-wide director (an engine singleton).
    static Director& instance();
    ~Director();

    /// The renderer frames are drawn into and its size in pixels (the world size).
    void setRenderer(SDL_Renderer* renderer, Size winSizePixels);
    /// The renderer frames go to (null headless before set-up).
    SDL_Renderer* getRenderer() const { return renderer_; }
    /// The window size in points (= pixels).
    Size getWinSize() const { return winSize_; }
    /// The whole window is visible: the same as getWinSize().
    Size getVisibleSize() const { return winSize_; }

    /// Makes the first scene current.
    void runWithScene(std::shared_ptr<Scene> scene);
    /// Makes `scene` current at the start of the next frame; a transition scene
    /// animates from the current one.
    void replaceScene(std::shared_ptr<Scene> scene);
    /// The scene being shown (a transition while one runs).
    Scene* getRunningScene() const { return runningScene_.get(); }
    /// True while a transition scene is running (input is ignored then).
    bool isTransitionRunning() const;

    /// Asks the application to end after the current frame.
    void end() { endRequested_ = true; }
    bool isEndRequested() const { return endRequested_; }
    /// Pauses frames (background) and resumes them (foreground).
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    /// Seconds between frames the application loop aims for.
    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double getAnimationInterval() const { return animationInterval_; }
    /// Whether frame statistics are wanted (kept for the application).
    void setDisplayStats(bool show) { displayStats_ = show; }
    bool isDisplayStats() const { return displayStats_; }

    /// One frame: main-thread queue, scheduler, actions, scene switch, render.
    void drawFrame(float dt);
    /// The same frame without the render; true when it changed what is shown
    /// (or may have: a scene switch, an action, main-thread work, a node
    /// change), so that only then it needs drawing.
    bool advance(float dt);
    /// Renders the frame advance() made and counts it.
    void drawAdvancedFrame();
    /// True when nothing would change until an input or the next timer: no
    /// scene switch, transition, action, per-frame callback or queued work.
    bool isIdle() const;
    /// Seconds from the last frame until the next timed callback is due (infinity when none).
    double secondsUntilNextTimer() const;
    /// Renders the current scene into the renderer without advancing time.
    void render();
    /// Number of frames drawn.
    uint64_t getTotalFrames() const { return totalFrames_; }

    /// The engine services owned by the director.
    Scheduler* getScheduler() const { return scheduler_.get(); }
    ActionManager* getActionManager() const { return actionManager_.get(); }
    EventDispatcher* getEventDispatcher() const { return eventDispatcher_.get(); }
    TextureCache* getTextureCache() const { return textureCache_.get(); }

    /// Drops the scenes, listeners and cached textures (tests and shutdown).
    void reset();

private:
    Director();
    void setNextScene();

    SDL_Renderer* renderer_ = nullptr;
    Size winSize_{800, 480};
    std::shared_ptr<Scene> runningScene_;
    std::shared_ptr<Scene> nextScene_;
    bool endRequested_ = false;
    bool animating_ = true;
    bool displayStats_ = false;
    double animationInterval_ = 1.0 / 60;
    uint64_t totalFrames_ = 0;
    uint64_t changesWhenDrawn_ = 0;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actionManager_;
    std::unique_ptr<EventDispatcher> eventDispatcher_;
    std::unique_ptr<TextureCache> textureCache_;
};

} // namespace engine
