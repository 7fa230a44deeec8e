#pragma once
// The scrollable dictionary explanation of the study and search screens:
// every paragraph on an indented line of its own, laid out at twice the size
// and shown at half so the text stays sharp, in a viewport it scrolls in. The
// scrolled area is as tall as the text, never shorter than the viewport, so a
// long explanation can be read to its end.

#include "engine/ui/ScrollView.h"

#include <memory>
#include <string>

class ExplanationView {
public:
    /// The explanation as shown: an empty first line, then every paragraph
    /// (the dictionary ends one with "<br>") indented by four spaces.
    static std::string text(const std::string& content);
    /// A view of `width` x `viewHeight` design units showing `content`,
    /// opened on its first line. Anchored at its lower left corner; the
    /// caller gives it its place and the design scale.
    static std::shared_ptr<engine::ScrollView> create(const std::string& content, float width, float viewHeight);
};
