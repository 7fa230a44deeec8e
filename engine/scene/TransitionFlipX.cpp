/*
 * Draws one scene at a time, squeezed horizontally by the cosine of the progress, and changes
 * scenes at the halfway point, where the width reaches zero.
 */
#include "engine/scene/TransitionFlipX.h"

#include "engine/scene/Director.h"

#include <cmath>
#include <numbers>

namespace engine {

std::shared_ptr<TransitionFlipX> TransitionFlipX::create(float duration, std::shared_ptr<Scene> scene) {
    auto transition = std::make_shared<TransitionFlipX>();
    if (!transition->initWithDuration(duration, std::move(scene))) return nullptr;
    return transition;
}

void TransitionFlipX::drawScenes(Renderer& renderer, const AffineTransform& parentToWorld, float parentOpacity) {
    // The page narrows to an edge around the vertical centre line, then the
    // other side widens out.
    const float p = getProgress();
    const float width = Director::instance().getWinSize().width;
    // Progress 0.25 gives about 0.71, so an 800 wide scene spans 566. The absolute value keeps the
    // second half from being mirrored.
    const float squeeze = std::abs(std::cos(p * std::numbers::pi_v<float>));
    const AffineTransform flip = parentToWorld * AffineTransform::translation(width / 2, 0) *
                                 AffineTransform::scaling(squeeze, 1) * AffineTransform::translation(-width / 2, 0);
    drawScene(p < 0.5f ? outScene_.get() : inScene_.get(), renderer, flip, parentOpacity);
}

} // namespace engine
