#pragma once
// Does nothing for a duration (a pause inside a sequence).

#include "engine/actions/ActionInterval.h"

namespace engine {

class DelayTime : public ActionInterval {
public:
    /// A pause of `duration` seconds.
    static std::shared_ptr<DelayTime> create(float duration);
    void update(float) override {}
    std::shared_ptr<FiniteTimeAction> reverse() const override { return create(duration_); }

private:
    explicit DelayTime(float duration) : ActionInterval(duration) {}
};

} // namespace engine
