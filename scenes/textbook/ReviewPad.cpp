#include "scenes/textbook/ReviewPad.h"

#include "app/WritingSenceBase.h"
#include "engine/Director.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/RenderTexture.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"

#include <algorithm>
#include <cmath>

using namespace engine;

namespace {
constexpr const char* kPadImage = "game560_review_pad.png";
constexpr const char* kBrushImage = "point_black.png";
// The brush at the design scale, as on the practice pads.
constexpr float kBrushFactor = 0.25f;
// The red grid of the pad image (tianzige.svg: x 34-266, y 32-260 of 300,
// y down), which the stroke data's square is laid over.
constexpr float kSquareLeft = 34.0f / 300;
constexpr float kSquareRight = 266.0f / 300;
constexpr float kSquareBottom = 1 - 260.0f / 300;
constexpr float kSquareTop = 1 - 32.0f / 300;
} // namespace

ReviewPad::ReviewPad(Node& parent, const std::string& character, Vec2 centre, float scaleX, float scaleY, Size window) {
    auto pad = Sprite::create(kPadImage);
    pad->setPosition(centre);
    pad->setScale(scaleX, scaleY);
    parent.addChild(pad, 0);
    background_ = pad.get();

    const Rect box = pad->getBoundingBox();
    coach_.load(character);
    coach_.setSquare(Rect(box.getMinX() + box.size.width * kSquareLeft, box.getMinY() + box.size.height * kSquareBottom,
                          box.size.width * (kSquareRight - kSquareLeft),
                          box.size.height * (kSquareTop - kSquareBottom)));

    if (auto ink = RenderTexture::create(static_cast<int>(window.width), static_cast<int>(window.height))) {
        ink->setPosition(Vec2(window.width * 0.5f, window.height * 0.5f));
        parent.addChild(ink, 0);
        ink_ = ink.get();
    }
    brush_ = makeBrush(window.width / 800 * kBrushFactor, window.height / 480 * kBrushFactor);
}

std::shared_ptr<Sprite> ReviewPad::makeBrush(float scaleX, float scaleY) const {
    // Resampled once to the size it is stamped at, so hundreds of overlapping
    // stamps do not show the filtering of a sprite scaled while drawn.
    Image tip;
    if (!tip.initWithImageFile(kBrushImage)) {
        auto fallback = Sprite::create(kBrushImage);
        fallback->setScale(scaleX, scaleY);
        return fallback;
    }
    const int w = std::max(1, static_cast<int>(std::lround(tip.getWidth() * scaleX)));
    const int h = std::max(1, static_cast<int>(std::lround(tip.getHeight() * scaleY)));
    const std::string key = std::string(kBrushImage) + "@" + std::to_string(w) + "x" + std::to_string(h);
    auto* cache = Director::instance().getTextureCache();
    auto texture = cache->getTextureForKey(key);
    if (!texture) texture = cache->addImage(tip.resized(w, h), key);
    return Sprite::createWithTexture(texture);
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
    const std::vector<Vec2> points = WritingSenceBase::stampPoints(previous, current);
    if (points.empty()) return;
    ink_->begin();
    for (const Vec2& point : points) {
        brush_->setPosition(Vec2(std::round(point.x), std::round(point.y)));
        ink_->drawNode(*brush_);
    }
    ink_->end();
    inked_ = true;
}

void ReviewPad::touchEnded() {
    if (enabled_) coach_.end();
}

void ReviewPad::clear() {
    if (ink_) ink_->clear(Color4B(0, 0, 0, 0));
    coach_.clear();
    inked_ = false;
}
