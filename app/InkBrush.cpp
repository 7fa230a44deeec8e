/*
 * Draws handwriting by stamping one tip sprite at close steps along each finger move. The
 * constructor prepares the sprite, stampPoints() turns a move into positions, and stroke() shifts
 * them by the origin and draws them into the ink texture between one begin() and end().
 */
#include "app/InkBrush.h"

#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/ui/Sprite.h"

#include <algorithm>
#include <cmath>
#include <string>

using namespace engine;

namespace {
constexpr const char* kTipImage = "point_black.png";
} // namespace

InkBrush::InkBrush(float scaleX, float scaleY) {
    // A stamp scaled while drawn is filtered with a little loss, and hundreds
    // of overlapping stamps would show that loss as a faint beading along the
    // stroke; a tip resampled once to its size, stamped on whole pixels, shows none.
    Image tip;
    if (!tip.initWithImageFile(kTipImage)) {
        // When the image cannot be read for resampling, the sprite is scaled as it is drawn
        // instead.
        tip_ = Sprite::create(kTipImage);
        if (tip_) tip_->setScale(scaleX, scaleY);
        return;
    }
    // At least one pixel each way, so a tiny scale cannot ask for an empty image.
    const int w = std::max(1, static_cast<int>(std::lround(tip.getWidth() * scaleX)));
    const int h = std::max(1, static_cast<int>(std::lround(tip.getHeight() * scaleY)));
    // The size is part of the key, so brushes of equal size share one texture.
    const std::string key = std::string(kTipImage) + "@" + std::to_string(w) + "x" + std::to_string(h);
    auto* cache = Director::instance().getTextureCache();
    auto texture = cache->getTextureForKey(key);
    if (!texture) texture = cache->addImage(tip.resized(w, h), key);
    tip_ = Sprite::createWithTexture(texture);
}

std::vector<Vec2> InkBrush::stampPoints(Vec2 previous, Vec2 current) {
    const float dx = previous.x - current.x;
    const float dy = previous.y - current.y;
    const float distance = std::sqrt(dx * dx + dy * dy);
    std::vector<Vec2> points;
    // Written as a negation so that a NaN distance also returns here, before the cast to int.
    if (!(distance >= 1)) return points;
    const int count = static_cast<int>(distance);
    points.reserve(static_cast<size_t>(count));
    for (int step = 0; step < count; ++step) {
        // A move from (0, 0) to (3.5, 0) gives three points: x = 3.5, 2.5 and 1.5.
        const float t = static_cast<float>(step) / distance;
        points.emplace_back(current.x + dx * t, current.y + dy * t);
    }
    return points;
}

bool InkBrush::stroke(RenderTexture& ink, Vec2 previous, Vec2 current, Vec2 origin) const {
    const std::vector<Vec2> points = stampPoints(previous, current);
    if (points.empty() || !tip_) return false;
    ink.begin();
    for (const Vec2& point : points) {
        tip_->setPosition(Vec2(std::round(point.x - origin.x), std::round(point.y - origin.y)));
        ink.drawNode(*tip_);
    }
    ink.end();
    return true;
}
