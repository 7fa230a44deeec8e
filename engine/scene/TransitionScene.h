#pragma once
// A scene that animates from the outgoing scene to the incoming one and then
// hands the director the incoming scene. Both scenes keep ticking meanwhile;
// the animation is applied when drawing, so neither scene's nodes move.

#include "engine/scene/Scene.h"

namespace engine {

class TransitionScene : public Scene {
public:
    /// The scene shown when the transition is over.
    Scene* getInScene() const { return inScene_.get(); }
    /// The scene being left; the director sets it when the transition starts.
    void setOutScene(std::shared_ptr<Scene> scene) { outScene_ = std::move(scene); }
    float getDuration() const { return duration_; }
    /// Progress 0..1.
    float getProgress() const { return progress_; }
    /// True once the incoming scene has been handed over.
    bool isFinished() const { return finished_; }

    void onEnter() override;
    void onExit() override;
    void visit(Renderer& renderer, const AffineTransform& parentToWorld, float parentOpacity) override;

protected:
    /// Sets up the incoming scene; false without one.
    bool initWithDuration(float duration, std::shared_ptr<Scene> scene);
    /// Draws both scenes at the current progress.
    virtual void drawScenes(Renderer& renderer, const AffineTransform& parentToWorld, float parentOpacity) = 0;
    /// Draws a scene (if any) with an extra transform.
    static void drawScene(Scene* scene, Renderer& renderer, const AffineTransform& toWorld, float opacity);

    std::shared_ptr<Scene> inScene_;
    std::shared_ptr<Scene> outScene_;
    float duration_ = 0;

private:
    void tick(float dt);
    void finish();

    double elapsed_ = 0;
    float progress_ = 0;
    bool finished_ = false;
};

} // namespace engine
