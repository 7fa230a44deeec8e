#pragma once
// The scrollable dictionary explanation of the study and search screens:
// every paragraph on an indented line of its own, laid out at twice the size
// and shown at half so the text stays sharp, in a viewport it scrolls in. The
// scrolled area is as tall as the text, never shorter than the viewport, so a
// long explanation can be read to its end. While text is hidden below the
// viewport its last line fades into the paper, so the child sees there is
// more; on the notebook the ruled lines lie under the text lines and scroll
// with them.

#include "engine/base/Color.h"
#include "engine/ui/ScrollView.h"

#include <memory>
#include <optional>
#include <string>

class ExplanationView {
public:
    /// The paper the text is shown on.
    struct Paper {
        /// The paper's colour at the viewport's bottom edge, where the text fades.
        engine::Color3B colour;
        /// The image of one ruled line, laid under every text line; none when empty.
        std::string rule;
    };

    /// The explanation as shown: an empty first line, then every paragraph
    /// (the dictionary ends one with "<br>") indented by four spaces.
    static std::string text(const std::string& content);
    /// A view of `width` x `viewHeight` design units showing `content` on
    /// `paper`, opened on its first line. Anchored at its lower left corner;
    /// the caller gives it its place and the design scale.
    static std::shared_ptr<engine::ScrollView> create(const std::string& content, float width, float viewHeight,
                                                      const Paper& paper);
    /// Fades the bottom edge of `view`, `width` design units wide, into
    /// `paper` while text lies below it (any scrolled text, not only an
    /// explanation). It takes the view's scroll callback.
    static void addBottomFade(engine::ScrollView& view, float width, engine::Color3B paper);
};
