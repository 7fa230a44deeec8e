#include "app/StrokeHint.h"

#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/ui/Node.h"
#include "engine/ui/Sprite.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

using namespace engine;
using strokes::Verdict;

namespace {

// The marks' colour: a warm orange that stands out from the black ink, the
// red grid and the light dots of the due stroke.
constexpr uint8_t kRed = 236, kGreen = 112, kBlue = 32;
// Marks are drawn at this many pixels a side and shown at the design scale.
constexpr int kMarkSide = 64;
constexpr float kMarkFactor = 0.55f;
constexpr float kDotSpacing = 3;
// Arrowheads along a backwards stroke, at these parts of its length.
constexpr float kArrowsAt[] = {0.35f, 0.7f, 1.0f};

// A texture of kMarkSide pixels a side whose alpha is `coverage` (0 to 1) at
// each pixel centre, sampled 4 x 4 per pixel for smooth edges.
std::shared_ptr<Texture> markTexture(const std::string& key, const std::function<bool(float, float)>& inside) {
    TextureCache* cache = Director::instance().getTextureCache();
    if (auto cached = cache->getTextureForKey(key)) return cached;
    std::vector<uint8_t> rgba(static_cast<size_t>(kMarkSide * kMarkSide * 4), 0);
    for (int row = 0; row < kMarkSide; ++row) {
        for (int col = 0; col < kMarkSide; ++col) {
            int hits = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) {
                    // Centred coordinates, -1 to 1, y up.
                    const float x = ((static_cast<float>(col) + (sx + 0.5f) / 4) / kMarkSide) * 2 - 1;
                    const float y = 1 - ((static_cast<float>(row) + (sy + 0.5f) / 4) / kMarkSide) * 2;
                    hits += inside(x, y);
                }
            uint8_t* p = rgba.data() + (static_cast<size_t>(row) * kMarkSide + col) * 4;
            p[0] = kRed;
            p[1] = kGreen;
            p[2] = kBlue;
            p[3] = static_cast<uint8_t>(hits * 255 / 16);
        }
    }
    Image image;
    if (!image.initWithRawData(rgba.data(), rgba.size(), kMarkSide, kMarkSide)) return nullptr;
    return cache->addImage(image, key);
}

// An arrowhead pointing along +x.
std::shared_ptr<Texture> arrowTexture() {
    return markTexture(StrokeHint::kArrowImage, [](float x, float y) {
        // A chevron: two thick arms meeting at the tip (0.7, 0).
        const float along = 0.7f - x;
        return along >= 0 && along <= 1.3f && std::abs(std::abs(y) - along * 0.8f) <= 0.22f;
    });
}

// A bar across the stroke's end, upright (the stroke running along +x).
std::shared_ptr<Texture> extentTexture() {
    return markTexture(StrokeHint::kExtentImage,
                       [](float x, float y) { return std::abs(x) <= 0.16f && std::abs(y) <= 0.9f; });
}

std::shared_ptr<Texture> ringTexture() {
    return markTexture(StrokeHint::kRingImage, [](float x, float y) {
        const float r = std::sqrt(x * x + y * y);
        return r >= 0.62f && r <= 0.9f;
    });
}

float length(const std::vector<Vec2>& line) {
    float total = 0;
    for (size_t i = 1; i < line.size(); ++i) total += (line[i] - line[i - 1]).length();
    return total;
}

// The point at part `t` (0 to 1) of the line's length and the direction there.
std::pair<Vec2, Vec2> along(const std::vector<Vec2>& line, float t) {
    const float wanted = length(line) * std::clamp(t, 0.0f, 1.0f);
    float walked = 0;
    for (size_t i = 1; i < line.size(); ++i) {
        const Vec2 piece = line[i] - line[i - 1];
        const float l = piece.length();
        if (l <= 0) continue;
        if (walked + l >= wanted || i + 1 == line.size()) {
            const float f = std::clamp((wanted - walked) / l, 0.0f, 1.0f);
            return {line[i - 1] + piece * f, piece * (1 / l)};
        }
        walked += l;
    }
    return {line.empty() ? Vec2() : line.front(), Vec2(1, 0)};
}

// Degrees clockwise that turn +x onto `direction` (y up).
float rotationFor(Vec2 direction) {
    return static_cast<float>(-std::atan2(direction.y, direction.x) * 180 / std::numbers::pi);
}

Vec2 centre(const std::vector<Vec2>& line) {
    return along(line, 0.5f).first;
}

bool addMark(Node& hint, const std::shared_ptr<Texture>& texture, Vec2 at, float rotation, float scale) {
    auto mark = texture ? Sprite::createWithTexture(texture) : nullptr;
    if (!mark) return false;
    mark->setPosition(at);
    mark->setRotation(rotation);
    mark->setScale(scale * kMarkFactor);
    hint.addChild(mark, 1);
    return true;
}

bool addDots(Node& hint, const std::vector<Vec2>& line, float scale) {
    for (size_t i = 0; i + 1 < line.size(); ++i) {
        const Vec2 from = line[i], to = line[i + 1];
        const int steps = std::max(1, static_cast<int>((to - from).length() / kDotSpacing));
        for (int step = 0; step < steps; ++step) {
            auto dot = Sprite::create(StrokeHint::kDotImage);
            if (!dot) return false;
            dot->setPosition(from + (to - from) * (static_cast<float>(step) / static_cast<float>(steps)));
            dot->setScale(scale);
            hint.addChild(dot, 0);
        }
    }
    return true;
}

} // namespace

std::string StrokeHint::markImage(Verdict verdict) {
    switch (verdict) {
    case Verdict::Direction: return kArrowImage;
    case Verdict::Length:
    case Verdict::Short: return kExtentImage;
    case Verdict::Cross: return kRingImage;
    case Verdict::Place: return kArrowImage;
    default: return {};
    }
}

std::shared_ptr<Node> StrokeHint::create(const Layout& layout) {
    if (layout.due.size() < 2) return nullptr;
    auto hint = Node::create();
    hint->setName(kNodeName);
    if (!addDots(*hint, layout.due, layout.scale)) return nullptr;
    const float markScale = layout.scale * 4;
    switch (layout.verdict) {
    case Verdict::Direction:
        for (const float t : kArrowsAt) {
            const auto [at, way] = along(layout.due, t);
            addMark(*hint, arrowTexture(), at, rotationFor(way), markScale);
        }
        break;
    case Verdict::Length:
    case Verdict::Short: {
        // Where the stroke starts and where it should end.
        const auto [start, startWay] = along(layout.due, 0);
        const auto [end, endWay] = along(layout.due, 1);
        addMark(*hint, extentTexture(), start, rotationFor(startWay), markScale);
        addMark(*hint, extentTexture(), end, rotationFor(endWay), markScale);
        break;
    }
    case Verdict::Cross:
        if (layout.mark) addMark(*hint, ringTexture(), *layout.mark, 0, markScale);
        break;
    case Verdict::Place:
        // From where the stroke was drawn to where it belongs.
        if (layout.drawn.size() >= 2) {
            const Vec2 from = centre(layout.drawn), to = centre(layout.due);
            const Vec2 way = to - from;
            if (way.length() > 1) {
                addDots(*hint, {from, to}, layout.scale);
                addMark(*hint, arrowTexture(), to, rotationFor(way), markScale);
            }
        }
        break;
    default: break;
    }
    return hint;
}
