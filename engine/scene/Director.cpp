#include "engine/scene/Director.h"

#include "common/Log.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/AffineTransform.h"
#include "engine/events/EventDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/TransitionScene.h"

namespace engine {

namespace {
constexpr Uint8 kBarRed = 0x24;
constexpr Uint8 kBarGreen = 0x3b;
constexpr Uint8 kBarBlue = 0x55;
} // namespace

Director& Director::instance() {
    // Never destroyed: nodes held in other static storage may still be freed
    // during exit and must find the scheduler and dispatcher alive.
    static Director* director = new Director();
    return *director;
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()), actionManager_(std::make_unique<ActionManager>()),
      eventDispatcher_(std::make_unique<EventDispatcher>()),
      textureCache_(std::make_unique<TextureCache>(*scheduler_)) {}

Director::~Director() {
    reset();
}

void Director::setRenderer(SDL_Renderer* renderer, Size winSizePixels) {
    renderer_ = renderer;
    winSize_ = winSizePixels;
}

void Director::runWithScene(std::shared_ptr<Scene> scene) {
    if (!scene) {
        common::logWarning("engine") << "runWithScene with a null scene ignored";
        return;
    }
    if (runningScene_) {
        replaceScene(std::move(scene));
        return;
    }
    runningScene_ = std::move(scene);
    if (auto* transition = dynamic_cast<TransitionScene*>(runningScene_.get())) transition->setOutScene(nullptr);
    runningScene_->onEnter();
    if (!dynamic_cast<TransitionScene*>(runningScene_.get())) runningScene_->onEnterTransitionDidFinish();
}

void Director::replaceScene(std::shared_ptr<Scene> scene) {
    if (!scene) {
        common::logWarning("engine") << "replaceScene with a null scene ignored";
        return;
    }
    if (!runningScene_) {
        runWithScene(std::move(scene));
        return;
    }
    nextScene_ = std::move(scene);
}

bool Director::isTransitionRunning() const {
    auto* transition = dynamic_cast<TransitionScene*>(runningScene_.get());
    return transition && !transition->isFinished();
}

void Director::setNextScene() {
    std::shared_ptr<Scene> next = std::move(nextScene_);
    nextScene_.reset();
    auto* nextTransition = dynamic_cast<TransitionScene*>(next.get());
    auto* runningTransition = dynamic_cast<TransitionScene*>(runningScene_.get());
    // A finished transition hands over its incoming scene, which has entered already.
    const bool handOver =
        runningTransition && runningTransition->isFinished() && runningTransition->getInScene() == next.get();
    std::shared_ptr<Scene> previous = std::move(runningScene_);
    if (handOver) {
        previous->onExit();
        runningScene_ = std::move(next);
        runningScene_->onEnterTransitionDidFinish();
        return;
    }
    if (nextTransition) {
        // The transition exits the outgoing scene when it is over; until then
        // the outgoing scene keeps running. An unfinished transition being
        // replaced exits both its scenes now and is not shown further.
        if (runningTransition) {
            previous->onExit();
            previous->cleanup();
            nextTransition->setOutScene(nullptr);
        } else {
            nextTransition->setOutScene(previous);
        }
    } else if (previous) {
        previous->onExitTransitionDidStart();
        previous->onExit();
        previous->cleanup();
    }
    eventDispatcher_->cancelAllTouches();
    runningScene_ = std::move(next);
    runningScene_->onEnter();
    if (!nextTransition) runningScene_->onEnterTransitionDidFinish();
}

void Director::drawFrame(float dt) {
    advance(dt);
    drawAdvancedFrame();
}

bool Director::advance(float dt) {
    const bool busy = scheduler_->queuedMainThreadFunctions() > 0 || actionManager_->hasRunningActions() ||
                      nextScene_ || isTransitionRunning();
    scheduler_->beginFrame();
    actionManager_->beginFrame();
    scheduler_->drainMainThreadQueue();
    scheduler_->update(dt);
    actionManager_->update(dt);
    // A finished transition may have queued its hand-over during the update;
    // one pass switches to the new scene, a second completes a 0 s transition.
    const bool switching = nextScene_ != nullptr;
    for (int pass = 0; pass < 2 && nextScene_; ++pass) setNextScene();
    // Changes since the last drawn frame count too: an input handled between frames.
    return busy || switching || Node::changeCount() != changesWhenDrawn_;
}

void Director::drawAdvancedFrame() {
    render();
    // Drawing may itself make nodes (a list's items coming into view); they are in this frame.
    changesWhenDrawn_ = Node::changeCount();
    ++totalFrames_;
}

bool Director::isIdle() const {
    return !nextScene_ && !isTransitionRunning() && !actionManager_->hasRunningActions() &&
           scheduler_->queuedMainThreadFunctions() == 0 && scheduler_->secondsUntilNextCallback() > 0;
}

double Director::secondsUntilNextTimer() const {
    return scheduler_->secondsUntilNextCallback();
}

void Director::render() {
    if (!renderer_) return;
    SDL_RenderSetClipRect(renderer_, nullptr);
    // A window of another shape than the picture shows bars beside it: a
    // calm dark blue that goes with every scene's background, not a hole.
    SDL_SetRenderDrawColor(renderer_, kBarRed, kBarGreen, kBarBlue, 255);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderFillRect(renderer_, nullptr);
    if (!runningScene_) return;
    Renderer renderer(renderer_, winSize_.height);
    runningScene_->visit(renderer, AffineTransform::identity(), 1.0f);
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void Director::reset() {
    nextScene_.reset();
    if (runningScene_) {
        std::shared_ptr<Scene> scene = std::move(runningScene_);
        scene->onExitTransitionDidStart();
        scene->onExit();
        scene->cleanup();
    }
    eventDispatcher_->cancelAllTouches();
    eventDispatcher_->removeAllEventListeners();
    textureCache_->waitForAsyncLoads();
    scheduler_->drainMainThreadQueue();
    textureCache_->removeAllTextures();
    endRequested_ = false;
    animating_ = true;
}

} // namespace engine
