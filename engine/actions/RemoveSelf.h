#pragma once
// Removes the target from its parent (after the current frame's step).

#include "engine/actions/ActionInstant.h"

namespace engine {

class RemoveSelf : public ActionInstant {
public:
    /// Detaches the target when its turn comes.
    static std::shared_ptr<RemoveSelf> create();
    void update(float t) override;

private:
    RemoveSelf() = default;
};

} // namespace engine
