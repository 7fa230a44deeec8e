#pragma once
// Hides and shows the target `times` times over a duration, then restores the
// visibility it had when the action started.

#include "engine/actions/ActionInterval.h"

namespace engine {

class Blink : public ActionInterval {
public:
    /// `times` blinks over `duration` seconds.
    static std::shared_ptr<Blink> create(float duration, int times);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    std::shared_ptr<FiniteTimeAction> reverse() const override;

private:
    Blink(float duration, int times) : ActionInterval(duration), times_(times < 1 ? 1 : times) {}
    int times_;
    bool originalVisible_ = true;
};

} // namespace engine
