/*
 * Times a change of scene and passes the incoming one to the director. Entering starts a per-frame
 * tick that advances the progress subclasses draw from; when time is up, finish exits the outgoing
 * scene and queues the incoming one. The finished flag decides who exits the incoming scene: this
 * class before the end, the director's later switch after it.
 */
#include "engine/scene/TransitionScene.h"

#include "engine/scene/Director.h"

#include <algorithm>

namespace engine {

namespace {
const std::string kTickKey = "__transition";
}

bool TransitionScene::initWithDuration(float duration, std::shared_ptr<Scene> scene) {
    if (!Scene::init() || !scene) return false;
    duration_ = std::max(0.0f, duration);
    inScene_ = std::move(scene);
    return true;
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    elapsed_ = 0;
    progress_ = 0;
    finished_ = false;
    if (outScene_) outScene_->onExitTransitionDidStart();
    inScene_->onEnter();
    if (duration_ <= 0) {
        // The director has already made this transition its running scene, so the hand-over is
        // queued and a further switch pass can complete it.
        finish();
        return;
    }
    schedule([this](float dt) { tick(dt); }, 0, kTickKey);
}

void TransitionScene::onExit() {
    Scene::onExit();
    unschedule(kTickKey);
    // Replaced before it was over: neither scene stays on.
    if (!finished_) {
        if (outScene_) {
            outScene_->onExit();
            outScene_->cleanup();
        }
        inScene_->onExit();
        inScene_->cleanup();
    }
    outScene_.reset();
}

void TransitionScene::tick(float dt) {
    elapsed_ += dt;
    if (elapsed_ + 1e-6 >= duration_) {
        finish();
        return;
    }
    progress_ = static_cast<float>(std::clamp(elapsed_ / duration_, 0.0, 1.0));
}

void TransitionScene::finish() {
    if (finished_) return;
    finished_ = true;
    progress_ = 1;
    unschedule(kTickKey);
    if (outScene_) {
        outScene_->onExit();
        outScene_->cleanup();
        outScene_.reset();
    }
    // The incoming scene entered in onEnter and stays entered; isFinished and getInScene let the
    // director recognise it and not enter it twice.
    Director::instance().replaceScene(inScene_);
}

void TransitionScene::visit(Renderer& renderer, const AffineTransform& parentToWorld, float parentOpacity) {
    if (finished_) {
        drawScene(inScene_.get(), renderer, parentToWorld, parentOpacity);
        return;
    }
    drawScenes(renderer, parentToWorld, parentOpacity);
}

void TransitionScene::drawScene(Scene* scene, Renderer& renderer, const AffineTransform& toWorld, float opacity) {
    if (scene) scene->visit(renderer, toWorld, opacity);
}

} // namespace engine
