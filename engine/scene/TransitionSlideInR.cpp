/*
 * Slides the incoming scene leftwards over a stationary outgoing scene, with the offset taken from
 * the base class's progress.
 */
#include "engine/scene/TransitionSlideInR.h"

#include "engine/scene/Director.h"

namespace engine {

std::shared_ptr<TransitionSlideInR> TransitionSlideInR::create(float duration, std::shared_ptr<Scene> scene) {
    auto transition = std::make_shared<TransitionSlideInR>();
    if (!transition->initWithDuration(duration, std::move(scene))) return nullptr;
    return transition;
}

void TransitionSlideInR::drawScenes(Renderer& renderer, const AffineTransform& parentToWorld, float parentOpacity) {
    // The new scene enters from the right edge and covers the old one.
    const float width = Director::instance().getWinSize().width;
    // At width 800 and progress 0.25 the offset is 600; it reaches 0 at the end.
    const float offset = 1.0f * width * (1.0f - getProgress());
    // The outgoing scene must be drawn first, or it would cover the incoming one.
    drawScene(outScene_.get(), renderer, parentToWorld, parentOpacity);
    drawScene(inScene_.get(), renderer, parentToWorld * AffineTransform::translation(offset, 0), parentOpacity);
}

} // namespace engine
