#pragma once
// Moves the target to a position in `jumps` parabolic hops of `height`.

#include "engine/actions/ActionInterval.h"
#include "engine/base/Vec2.h"

namespace engine {

class JumpTo : public ActionInterval {
public:
    /// Hops to `position` in `jumps` arcs `height` high over `duration` seconds.
    static std::shared_ptr<JumpTo> create(float duration, Vec2 position, float height, int jumps);

    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    JumpTo(float duration, Vec2 position, float height, int jumps)
        : ActionInterval(duration), end_(position), height_(height), jumps_(jumps < 1 ? 1 : jumps) {}
    Vec2 start_;
    Vec2 end_;
    float height_;
    int jumps_;
};

} // namespace engine
