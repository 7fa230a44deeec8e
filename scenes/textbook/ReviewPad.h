#pragma once
// The writing pad of a review write card: a practice square on which the
// finger leaves ink, every stroke judged as it is lifted. Unlike the practice
// pad it shows no hint after a wrong stroke, since the child is writing from
// memory; the stars at the end are the answer, and the right animation
// follows. Its sprites belong to the node it is built into.

#include "app/InkBrush.h"
#include "app/StrokeCoach.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

#include <memory>
#include <string>

namespace engine {
class Node;
class RenderTexture;
class Sprite;
} // namespace engine

class ReviewPad {
public:
    /// The pad image, its centre at `centre` (window pixels) scaled by
    /// `scaleX`, `scaleY`, and a full-window ink canvas above it, added to
    /// `parent` (a node at the window's origin); judges `character`.
    ReviewPad(engine::Node& parent, const std::string& character, engine::Vec2 centre, float scaleX, float scaleY,
              engine::Size window);

    /// A finger went down at `point`.
    void touchBegan(engine::Vec2 point);
    /// The finger moved from `previous` to `current`: ink along the way when
    /// `current` is on the pad.
    void touchMoved(engine::Vec2 previous, engine::Vec2 current);
    /// The finger was lifted: the stroke is judged.
    void touchEnded();
    /// Wipes the ink and forgets the strokes.
    void clear();
    /// Stops or allows writing (a judged sheet is not written on).
    void setEnabled(bool enabled) { enabled_ = enabled; }

    /// Whether there is ink on the pad.
    bool hasInk() const { return inked_; }
    /// Whether the character's strokes are known, so the stars mean something.
    bool canJudge() const { return coach_.active(); }
    /// Stars for what is written (0 to 3).
    int stars() const { return coach_.stars(); }
    /// The pad's sprite (its box is where ink goes).
    engine::Sprite* background() const { return background_; }

private:
    bool onPad(engine::Vec2 point) const;

    engine::Sprite* background_ = nullptr;
    engine::RenderTexture* ink_ = nullptr;
    InkBrush brush_;
    StrokeCoach coach_;
    bool enabled_ = true;
    bool inked_ = false;
};
