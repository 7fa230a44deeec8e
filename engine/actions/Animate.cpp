/*
 * Maps progress to a frame index and sets that frame's texture on the sprite when the index
 * changes. The texture found at start is kept and put back at the end, or on an early stop, if the
 * animation asks for it. On a target that is not a Sprite, the action just runs out its time.
 */
#include "engine/actions/Animate.h"

#include "engine/actions/Animation.h"
#include "engine/ui/Sprite.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::shared_ptr<Animate> Animate::create(std::shared_ptr<Animation> animation) {
    if (!animation) return nullptr;
    return std::shared_ptr<Animate>(new Animate(std::move(animation)));
}

// The base is initialised first, so the duration is read before the pointer is moved from.
Animate::Animate(std::shared_ptr<Animation> animation)
    : ActionInterval(animation->getDuration()), animation_(std::move(animation)) {}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    auto* sprite = dynamic_cast<Sprite*>(target);
    originalTexture_ = sprite ? sprite->getTexture() : nullptr;
    // No frame has index -1, so the first update after a start does not skip its frame as already
    // shown.
    shownFrame_ = -1;
}

void Animate::stop() {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    if (sprite && animation_->getRestoreOriginalFrame() && originalTexture_) sprite->setTexture(originalTexture_);
}

void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    const auto& frames = animation_->getFrames();
    if (!sprite || frames.empty()) return;
    if (t >= 1.0f && animation_->getRestoreOriginalFrame()) {
        if (originalTexture_) sprite->setTexture(originalTexture_);
        shownFrame_ = -1;
        return;
    }
    const size_t perLoop = frames.size();
    const size_t total = perLoop * animation_->getLoops();
    // Frame i is due from i x delay on; the small bias keeps a frame boundary
    // reached by summed frame times from slipping to the next frame.
    const double position = static_cast<double>(t) * static_cast<double>(total) + 1e-4;
    // With 4 frames and 2 loops total is 8: t = 0.625 gives position 5.0001, step 5, and so frame
    // 1. At t = 1 the position is 8.0001 and min() holds the step at 7, the last frame.
    const size_t index = std::min(total - 1, static_cast<size_t>(std::floor(position))) % perLoop;
    if (static_cast<int>(index) == shownFrame_) return;
    shownFrame_ = static_cast<int>(index);
    if (frames[index]) sprite->setTexture(frames[index]);
}

} // namespace engine
