/*
 * Fades opacity down to 0 through FadeTo; its reverse fades to 255, not to the opacity found at
 * start.
 */
#include "engine/actions/FadeOut.h"

#include "engine/actions/FadeIn.h"

namespace engine {

std::shared_ptr<FadeOut> FadeOut::create(float duration) {
    return std::shared_ptr<FadeOut>(new FadeOut(duration));
}

std::shared_ptr<FiniteTimeAction> FadeOut::reverse() const {
    return FadeIn::create(duration_);
}

} // namespace engine
