/*
 * Fades opacity up to 255 through FadeTo; its reverse fades to 0, not to the opacity found at
 * start.
 */
#include "engine/actions/FadeIn.h"

#include "engine/actions/FadeOut.h"

namespace engine {

std::shared_ptr<FadeIn> FadeIn::create(float duration) {
    return std::shared_ptr<FadeIn>(new FadeIn(duration));
}

std::shared_ptr<FiniteTimeAction> FadeIn::reverse() const {
    return FadeOut::create(duration_);
}

} // namespace engine
