/*
 * Draws one scene at a time under a full-window rectangle of the fade colour, whose opacity
 * follows the progress kept by the base class.
 */
#include "engine/scene/TransitionFade.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace engine {

std::shared_ptr<TransitionFade> TransitionFade::create(float duration, std::shared_ptr<Scene> scene, Color3B color) {
    auto transition = std::make_shared<TransitionFade>();
    if (!transition->initWithDuration(duration, std::move(scene))) return nullptr;
    transition->color_ = color;
    return transition;
}

void TransitionFade::drawScenes(Renderer& renderer, const AffineTransform& parentToWorld, float parentOpacity) {
    // First half: the old scene darkens to the colour; second half: the new one emerges.
    const float p = getProgress();
    const bool firstHalf = p < 0.5f;
    drawScene(firstHalf ? outScene_.get() : inScene_.get(), renderer, parentToWorld, parentOpacity);
    // Progress 0.25 and 0.75 both give cover 0.5, alpha 128 after rounding. At 0.5 the cover is
    // opaque, which hides the change of scene.
    const float cover = firstHalf ? p * 2 : (1 - p) * 2;
    const Size win = Director::instance().getWinSize();
    renderer.fillRect(parentToWorld, win, Color4B(color_, static_cast<uint8_t>(cover * 255.0f + 0.5f)));
}

} // namespace engine
