#pragma once
// Multiplies the target's scales by factors over a duration. The reverse
// divides them again and ends exactly on the scale the forward action
// started from, so pulses repeated forever never drift.

#include "engine/actions/ActionInterval.h"

namespace engine {

class ScaleBy : public ActionInterval {
public:
    /// Multiplies both scales (or each) over `duration` seconds.
    static std::shared_ptr<ScaleBy> create(float duration, float scale);
    static std::shared_ptr<ScaleBy> create(float duration, float scaleX, float scaleY);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    std::shared_ptr<FiniteTimeAction> reverse() const override;
    /// The scales the action found when it started.
    float getStartScaleX() const { return startX_; }
    float getStartScaleY() const { return startY_; }

private:
    ScaleBy(float duration, float factorX, float factorY);
    float factorX_, factorY_;
    float startX_ = 1, startY_ = 1;
    float endX_ = 1, endY_ = 1;
    const Node* startedOn_ = nullptr;
    std::weak_ptr<const ScaleBy> forward_;
};

} // namespace engine
