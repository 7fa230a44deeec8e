#pragma once
// Plays an Animation on a Sprite, frame i shown from i x delay on.

#include "engine/actions/ActionInterval.h"

namespace engine {

class Animation;
class Texture;

class Animate : public ActionInterval {
public:
    /// Plays the animation once (its loops included); null without one.
    static std::shared_ptr<Animate> create(std::shared_ptr<Animation> animation);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    const std::shared_ptr<Animation>& getAnimation() const { return animation_; }

private:
    explicit Animate(std::shared_ptr<Animation> animation);
    std::shared_ptr<Animation> animation_;
    std::shared_ptr<Texture> originalTexture_;
    int shownFrame_ = -1;
};

} // namespace engine
