#pragma once
// Turns the outgoing scene away around the vertical axis, then turns the
// incoming scene in.

#include "engine/scene/TransitionScene.h"

namespace engine {

class TransitionFlipX : public TransitionScene {
public:
    static std::shared_ptr<TransitionFlipX> create(float duration, std::shared_ptr<Scene> scene);

protected:
    void drawScenes(Renderer& renderer, const AffineTransform& parentToWorld, float parentOpacity) override;
};

} // namespace engine
