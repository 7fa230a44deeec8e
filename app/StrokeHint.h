#pragma once
// The picture that follows a wrong stroke on a practice pad, for a child who
// cannot read yet: the stroke that was due, dotted where it belongs, and one
// mark that says what was wrong with the stroke just drawn. Arrowheads run
// along the stroke for a stroke written backwards; bars stand at both ends of
// a stroke drawn too long or too short; a ring circles the point where the
// stroke should cross or stop at another; an arrow leads from where the stroke
// was drawn to where it belongs. The marks are drawn here, not read from the
// package, and are never part of the ink or the saved sheet.

#include "engine/base/Vec2.h"
#include "strokes/Verdict.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Node;
} // namespace engine

class StrokeHint {
public:
    /// Name of the hint's node over the pad.
    static constexpr const char* kNodeName = "stroke_guide";
    /// The due stroke's dots (package art).
    static constexpr const char* kDotImage = "stroke_guide_dot.png";
    /// The marks' textures, by the key they are cached under.
    static constexpr const char* kArrowImage = "stroke_hint_arrow.png";
    static constexpr const char* kExtentImage = "stroke_hint_extent.png";
    static constexpr const char* kRingImage = "stroke_hint_ring.png";

    /// What a hint is drawn from, in window pixels.
    struct Layout {
        strokes::Verdict verdict = strokes::Verdict::Shape;
        /// The stroke that was due, where the writing has it.
        std::vector<engine::Vec2> due;
        /// The stroke the child drew.
        std::vector<engine::Vec2> drawn;
        /// Where the stroke should cross or stop at another (Cross only).
        std::optional<engine::Vec2> mark;
        /// Scale of the dots and of the marks (the design scale of the window).
        float scale = 1;
    };

    /// The mark's texture for a verdict; empty for verdicts shown by the dotted stroke alone.
    static std::string markImage(strokes::Verdict verdict);
    /// The hint's node (children positioned in window pixels); null when
    /// there is no due stroke to show or the dot image is missing.
    static std::shared_ptr<engine::Node> create(const Layout& layout);
};
