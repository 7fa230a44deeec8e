/*
 * Puts a pad image and an ink texture on the parent node, and feeds each touch both to the brush
 * and to the stroke coach. A stroke runs through touchBegan, touchMoved and touchEnded, and the
 * last returns the verdict that showHint turns into a short-lived picture. The pad's bounding box
 * ties it together: it limits where touches count, and the coach's square is cut from it.
 */
#include "app/WritingPad.h"

#include "app/DesignCanvas.h"
#include "app/StrokeHint.h"
#include "engine/actions/Actions.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Node.h"
#include "engine/ui/Sprite.h"

#include <algorithm>
#include <cmath>

using namespace engine;

namespace {
// The design size the brush factor is given at.
// The red grid of the pad images (tianzige.svg: x 34-266, y 32-260 of 300,
// y down), which the stroke data's square is laid over.
constexpr float kSquareLeft = 34.0f / 300;
constexpr float kSquareRight = 266.0f / 300;
// The image counts y downwards and the window upwards, so the grid's lower edge at 260 of 300
// becomes 40 / 300 from the bottom.
constexpr float kSquareBottom = 1 - 260.0f / 300;
constexpr float kSquareTop = 1 - 32.0f / 300;
// The hint stays this long, its last part fading.
constexpr float kHintShown = 0.45f;
constexpr float kHintFade = 0.15f;
} // namespace

WritingPad::WritingPad(Node& parent, const Look& look, const std::string& character, Size window)
    : parent_(parent), z_(look.z), designScale_(DesignCanvas::scaleX(window)),
      brush_(DesignCanvas::scaleX(window) * look.brushFactor, DesignCanvas::scaleY(window) * look.brushFactor) {
    auto pad = Sprite::create(look.image);
    if (pad) {
        pad->setPosition(look.centre);
        pad->setScale(look.scaleX, look.scaleY);
        parent.addChild(pad, look.z);
        background_ = pad.get();
    }
    coach_.load(character);
    // Has to follow the creation of the background, since writingSquare measures it and is empty
    // without one.
    coach_.setSquare(writingSquare());

    const Rect box = background_ ? background_->getBoundingBox() : Rect();
    std::shared_ptr<RenderTexture> ink;
    if (look.canvas == Canvas::Pad) {
        // At least one pixel a side, because the box is empty when the pad image did not load.
        ink = RenderTexture::create(std::max(1, static_cast<int>(std::lround(box.size.width))),
                                    std::max(1, static_cast<int>(std::lround(box.size.height))));
        if (ink) ink->setPosition(Vec2(box.getMidX(), box.getMidY()));
        // The texture covers just the pad here, so the brush needs the pad's corner to place
        // window points in it. A window-sized canvas leaves the origin as it was.
        inkOrigin_ = Vec2(box.getMinX(), box.getMinY());
    } else {
        ink = RenderTexture::create(static_cast<int>(window.width), static_cast<int>(window.height));
        if (ink) ink->setPosition(Vec2(window.width * 0.5f, window.height * 0.5f));
    }
    if (ink) {
        parent.addChild(ink, look.canvas == Canvas::Pad ? look.z + 1 : look.z);
        ink_ = ink.get();
    }
}

bool WritingPad::contains(Vec2 point) const {
    return background_ && background_->getBoundingBox().containsPoint(point);
}

Rect WritingPad::writingSquare() const {
    if (!background_) return {};
    const Rect box = background_->getBoundingBox();
    // A box of 300 by 300 at (0, 0) gives a square starting at (34, 40), 232 wide and 228 high.
    return Rect(box.getMinX() + box.size.width * kSquareLeft, box.getMinY() + box.size.height * kSquareBottom,
                box.size.width * (kSquareRight - kSquareLeft), box.size.height * (kSquareTop - kSquareBottom));
}

bool WritingPad::touchBegan(Vec2 point) {
    if (!enabled_ || !contains(point)) return false;
    coach_.begin(point);
    return true;
}

bool WritingPad::touchMoved(Vec2 previous, Vec2 current) {
    // Ink stays on the pad; a finger that slides off it draws nothing there.
    if (!enabled_ || !ink_ || !contains(current)) return false;
    // Comes before the brush, so the coach gets the point even when the brush draws nothing. If
    // the touch began outside the pad, this point opens the stroke.
    coach_.add(current);
    if (!brush_.stroke(*ink_, previous, current, inkOrigin_)) return false;
    inked_ = true;
    return true;
}

std::optional<strokes::Judgement> WritingPad::touchEnded() {
    if (!enabled_) return std::nullopt;
    return coach_.end();
}

void WritingPad::clear() {
    if (ink_) ink_->clear(Color4B(0, 0, 0, 0));
    coach_.clear();
    inked_ = false;
}

// Meant to follow touchEnded: by then the wrong stroke is already counted, so after the third one
// the due index, counted from 0, is 2.
void WritingPad::showHint(const strokes::Judgement& judgement) {
    StrokeHint::Layout layout;
    layout.verdict = judgement.verdict;
    // The stroke that was due, whatever the child wrote instead.
    layout.due = coach_.expectedStroke(static_cast<int>(coach_.strokesJudged()) - 1);
    layout.drawn = coach_.lastStroke();
    // The mark comes in grid units, while the two strokes are already in window pixels.
    if (judgement.mark) layout.mark = coach_.toWindow(*judgement.mark);
    layout.scale = designScale_ * kBrushFactor;
    auto hint = StrokeHint::create(layout);
    if (!hint) return;
    // Two layers up, because the ink of a pad-sized canvas lies at z_ + 1.
    parent_.addChild(hint, z_ + 2);
    // The node takes itself off the parent after 0.45 + 0.15 = 0.6 seconds, so no pointer to it is
    // kept.
    hint->runAction(Sequence::create(DelayTime::create(kHintShown), FadeOut::create(kHintFade), RemoveSelf::create()));
}

void WritingPad::showButtonsEnabled(std::initializer_list<Button*> buttons, bool enabled) {
    for (Button* button : buttons) {
        if (!button) continue;
        button->setEnabled(enabled);
        button->setOpacity(enabled ? 255 : kDisabledOpacity);
    }
}
