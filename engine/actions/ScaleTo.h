#pragma once
// Scales the target to given scales over a duration.

#include "engine/actions/ActionInterval.h"

namespace engine {

class ScaleTo : public ActionInterval {
public:
    /// To the given scales over `duration` seconds.
    static std::shared_ptr<ScaleTo> create(float duration, float scale);
    static std::shared_ptr<ScaleTo> create(float duration, float scaleX, float scaleY);

    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    ScaleTo(float duration, float scaleX, float scaleY);
    float startX_ = 1, startY_ = 1;
    float endX_, endY_;
};

} // namespace engine
