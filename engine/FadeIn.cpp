/*
 * Builds fades to full opacity, whose reverse goes to 0 and not back to the starting opacity.
 */
#include "engine/FadeIn.h"

#include "engine/FadeOut.h"

namespace engine {

std::shared_ptr<FadeIn> FadeIn::create(float duration) {
    return std::shared_ptr<FadeIn>(new FadeIn(duration));
}

std::shared_ptr<FiniteTimeAction> FadeIn::reverse() const {
    return FadeOut::create(duration_);
}

} // namespace engine
