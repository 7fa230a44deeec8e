#pragma once
// The incoming scene slides in from the left over the outgoing one.

#include "engine/scene/TransitionScene.h"

namespace engine {

class TransitionSlideInL : public TransitionScene {
public:
    static std::shared_ptr<TransitionSlideInL> create(float duration, std::shared_ptr<Scene> scene);

protected:
    void drawScenes(Renderer& renderer, const AffineTransform& parentToWorld, float parentOpacity) override;
};

} // namespace engine
