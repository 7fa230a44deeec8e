#pragma once
// The round tip a finger writes with on every writing pad (practice sheets,
// the review card, the search panel).

#include "engine/base/Vec2.h"

#include <memory>
#include <vector>

namespace engine {
class RenderTexture;
class Sprite;
} // namespace engine

class InkBrush {
public:
    /// The tip image scaled by (scaleX, scaleY), resampled once to that size.
    InkBrush(float scaleX, float scaleY);

    /// The brush positions of one finger move from `previous` to `current`: one
    /// per whole point of distance, starting at `current` and walking back
    /// toward `previous` (the last one one to two points short of it, where the
    /// previous move stamped); none for a move shorter than one point.
    static std::vector<engine::Vec2> stampPoints(engine::Vec2 previous, engine::Vec2 current);

    /// Stamps the tip along one finger move into `ink`, whose lower left
    /// corner is at `origin` in window points. False when the move was too
    /// short to leave ink.
    bool stroke(engine::RenderTexture& ink, engine::Vec2 previous, engine::Vec2 current,
                engine::Vec2 origin = engine::Vec2()) const;

private:
    std::shared_ptr<engine::Sprite> tip_;
};
