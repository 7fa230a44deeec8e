#pragma once
// Fades the outgoing scene to a colour (black by default), then the incoming
// scene in from it; a 0 s fade switches on the first frame.

#include "engine/base/Color.h"
#include "engine/scene/TransitionScene.h"

namespace engine {

class TransitionFade : public TransitionScene {
public:
    static std::shared_ptr<TransitionFade> create(float duration, std::shared_ptr<Scene> scene,
                                                  Color3B color = Color3B::BLACK);

protected:
    void drawScenes(Renderer& renderer, const AffineTransform& parentToWorld, float parentOpacity) override;

private:
    Color3B color_;
};

} // namespace engine
