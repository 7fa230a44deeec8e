#pragma once
// A scene that animates from the outgoing scene to the incoming one and then
// hands the director the incoming scene. Both scenes keep ticking meanwhile.

#include "engine/Scene.h"

namespace engine {

class TransitionScene : public Scene {
public:
    /// The scene shown when the transition is over.
    Scene* getInScene() const { return inScene_.get(); }
    float getDuration() const { return duration_; }
    /// True once the incoming scene has been handed over.
    bool isFinished() const { return finished_; }

    void onEnter() override;
    void onExit() override;
    void visit(Renderer& renderer, const AffineTransform& parentToWorld, float parentOpacity) override;
    void cleanupOutgoing();

protected:
    /// Sets up both scenes; false without an incoming scene.
    bool initWithDuration(float duration, std::shared_ptr<Scene> scene);
    /// Called each frame with progress 0..1; subclasses place the scenes.
    virtual void applyProgress(float progress) = 0;
    /// Draws both scenes; the default draws the outgoing one under the incoming one.
    virtual void drawScenes(Renderer& renderer, const AffineTransform& parentToWorld, float parentOpacity);
    /// Restores what applyProgress changed on the incoming scene.
    virtual void resetScenes();
    void finish();

    std::shared_ptr<Scene> inScene_;
    std::shared_ptr<Scene> outScene_;
    float duration_ = 0;

private:
    void tick(float dt);
    double elapsed_ = 0;
    bool finished_ = false;
};

} // namespace engine
