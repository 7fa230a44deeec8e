#pragma once
// The writing pad every handwriting screen shows (the practice sheets, the
// review card, the search panel): the 田字格 square image, an ink canvas the
// finger stamps into with the round brush, the coach that judges each lifted
// stroke against the character's strokes, and the picture hint that follows
// a wrong stroke. The clear and save buttons around it are faded while they
// cannot be pressed. Its nodes belong to the parent it is built into.

#include "app/InkBrush.h"
#include "app/StrokeCoach.h"
#include "engine/base/Rect.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>

namespace engine {
class Button;
class Node;
class RenderTexture;
class Sprite;
} // namespace engine

class WritingPad {
public:
    /// Opacity of a pad button that cannot be pressed yet: there is no image
    /// of its own for that, so a child sees a faded one.
    static constexpr uint8_t kDisabledOpacity = 110;
    /// The brush at the design scale on the full-size pads.
    static constexpr float kBrushFactor = 0.25f;

    /// Where the ink canvas lies.
    enum class Canvas {
        Window, ///< the whole window: the saved sheet keeps the window's size
        Pad,    ///< the pad's box only (a pad over another screen)
    };

    /// How one pad looks.
    struct Look {
        std::string image;
        /// The image's centre, window pixels.
        engine::Vec2 centre;
        /// The image's scale along x and y.
        float scaleX = 1;
        float scaleY = 1;
        /// The brush's size at the design scale.
        float brushFactor = kBrushFactor;
        Canvas canvas = Canvas::Window;
        /// Drawing order of the image inside the parent; the ink lies above it
        /// (one higher for a canvas over the pad only).
        int z = 0;
    };

    /// The pad image and its ink canvas, added to `parent` (a node at the
    /// window's origin) for a window of `window` size; judges `character`
    /// (nothing is judged for an empty one or one without stroke data).
    WritingPad(engine::Node& parent, const Look& look, const std::string& character, engine::Size window);

    /// A finger went down at `point`: true when it is on the pad.
    bool touchBegan(engine::Vec2 point);
    /// The finger moved from `previous` to `current`: ink along the way when
    /// `current` is on the pad; true when that left ink.
    bool touchMoved(engine::Vec2 previous, engine::Vec2 current);
    /// The finger was lifted: the stroke's verdict, or nothing (no stroke, or
    /// nothing to judge it against).
    std::optional<strokes::Judgement> touchEnded();
    /// Wipes the ink and forgets the strokes.
    void clear();
    /// Shows, for a moment above the ink, the stroke that was due when
    /// `judgement` was given and what was wrong with the one drawn (StrokeHint).
    void showHint(const strokes::Judgement& judgement);
    /// Stops or allows writing.
    void setEnabled(bool enabled) { enabled_ = enabled; }

    /// Whether a point (window pixels) lies on the pad.
    bool contains(engine::Vec2 point) const;
    /// Whether there is ink on the pad.
    bool hasInk() const { return inked_; }
    /// The coach judging the strokes (its verdicts, stars and grid mapping).
    const StrokeCoach& coach() const { return coach_; }
    /// The square the stroke data's grid covers (inside the pad's frame), window pixels.
    engine::Rect writingSquare() const;
    /// The pad's image.
    engine::Sprite* background() const { return background_; }
    /// The ink canvas; null when it could not be made.
    engine::RenderTexture* ink() const { return ink_; }

    /// Shows `buttons` as pressable or faded (null ones are skipped).
    static void showButtonsEnabled(std::initializer_list<engine::Button*> buttons, bool enabled);

private:
    engine::Node& parent_;
    int z_ = 0;
    float designScale_ = 1;
    engine::Sprite* background_ = nullptr;
    engine::RenderTexture* ink_ = nullptr;
    engine::Vec2 inkOrigin_;
    InkBrush brush_;
    StrokeCoach coach_;
    bool enabled_ = true;
    bool inked_ = false;
};
