#pragma once
// The incoming scene slides in from the right over the outgoing one.

#include "engine/TransitionScene.h"

namespace engine {

class TransitionSlideInR : public TransitionScene {
public:
    static std::shared_ptr<TransitionSlideInR> create(float duration, std::shared_ptr<Scene> scene);

protected:
    void applyProgress(float progress) override;
};

} // namespace engine
