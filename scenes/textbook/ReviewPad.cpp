/*
 * Turns touches into two parallel results: ink painted on a full-window canvas for the child to
 * see, and points handed to the stroke coach for judging. The constructor builds both from the pad
 * sprite's final box, so the coach's square and the visible grid coincide. After that, began,
 * moved and ended feed one stroke at a time, and clear() resets canvas, coach and ink flag
 * together.
 */
#include "scenes/textbook/ReviewPad.h"

#include "engine/render/RenderTexture.h"
#include "engine/ui/Node.h"
#include "engine/ui/Sprite.h"

#include <algorithm>
#include <cmath>

using namespace engine;

namespace {
constexpr const char* kPadImage = "game560_review_pad.png";
// The brush at the design scale, as on the practice pads.
constexpr float kBrushFactor = 0.25f;
// The red grid of the pad image (tianzige.svg: x 34-266, y 32-260 of 300,
// y down), which the stroke data's square is laid over.
constexpr float kSquareLeft = 34.0f / 300;
constexpr float kSquareRight = 266.0f / 300;
// The image counts y downwards and the scene upwards, hence the subtraction from 1: the grid's
// lower edge at 260 of 300 becomes about 0.133 and its upper edge at 32 becomes about 0.893.
constexpr float kSquareBottom = 1 - 260.0f / 300;
constexpr float kSquareTop = 1 - 32.0f / 300;
} // namespace

ReviewPad::ReviewPad(Node& parent, const std::string& character, Vec2 centre, float scaleX, float scaleY, Size window)
    : brush_(window.width / 800 * kBrushFactor, window.height / 480 * kBrushFactor) {
    auto pad = Sprite::create(kPadImage);
    pad->setPosition(centre);
    pad->setScale(scaleX, scaleY);
    parent.addChild(pad, 0);
    background_ = pad.get();

    // Taken after position and scale are set, so the box is in the parent's coordinates at the
    // size actually shown.
    const Rect box = pad->getBoundingBox();
    coach_.load(character);
    coach_.setSquare(Rect(box.getMinX() + box.size.width * kSquareLeft, box.getMinY() + box.size.height * kSquareBottom,
                          box.size.width * (kSquareRight - kSquareLeft),
                          box.size.height * (kSquareTop - kSquareBottom)));

    // Without a canvas ink_ stays null, and touchMoved() then drops every move, so nothing is
    // judged that the child could not see.
    if (auto ink = RenderTexture::create(static_cast<int>(window.width), static_cast<int>(window.height))) {
        ink->setPosition(Vec2(window.width * 0.5f, window.height * 0.5f));
        parent.addChild(ink, 0);
        ink_ = ink.get();
    }
}

bool ReviewPad::onPad(Vec2 point) const {
    return background_ && background_->getBoundingBox().containsPoint(point);
}

void ReviewPad::touchBegan(Vec2 point) {
    if (enabled_ && onPad(point)) coach_.begin(point);
}

void ReviewPad::touchMoved(Vec2 previous, Vec2 current) {
    if (!enabled_ || !ink_ || !onPad(current)) return;
    coach_.add(current);
    if (brush_.stroke(*ink_, previous, current)) inked_ = true;
}

void ReviewPad::touchEnded() {
    if (enabled_) coach_.end();
}

void ReviewPad::clear() {
    if (ink_) ink_->clear(Color4B(0, 0, 0, 0));
    coach_.clear();
    inked_ = false;
}
