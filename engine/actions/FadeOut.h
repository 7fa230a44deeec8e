#pragma once
// Fades the target to transparent.

#include "engine/actions/FadeTo.h"

namespace engine {

class FadeOut : public FadeTo {
public:
    /// To opacity 0 over `duration` seconds.
    static std::shared_ptr<FadeOut> create(float duration);
    std::shared_ptr<FiniteTimeAction> reverse() const override;

private:
    explicit FadeOut(float duration) : FadeTo(duration, 0) {}
};

} // namespace engine
