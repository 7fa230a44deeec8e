#pragma once
// Fades the target to full opacity.

#include "engine/actions/FadeTo.h"

namespace engine {

class FadeIn : public FadeTo {
public:
    /// To opacity 255 over `duration` seconds.
    static std::shared_ptr<FadeIn> create(float duration);
    std::shared_ptr<FiniteTimeAction> reverse() const override;

private:
    explicit FadeIn(float duration) : FadeTo(duration, 255) {}
};

} // namespace engine
