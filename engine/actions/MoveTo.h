#pragma once
// Moves the target to a position over a duration.

#include "engine/actions/ActionInterval.h"
#include "engine/base/Vec2.h"

namespace engine {

class MoveTo : public ActionInterval {
public:
    /// Straight to `position` over `duration` seconds.
    static std::shared_ptr<MoveTo> create(float duration, Vec2 position);

    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    MoveTo(float duration, Vec2 position) : ActionInterval(duration), end_(position) {}
    Vec2 start_;
    Vec2 end_;
};

} // namespace engine
