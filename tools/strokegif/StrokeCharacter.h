#pragma once

#include "tools/contentlib/StrokeReorders.h"
#include "tools/strokegif/SvgPath.h"

#include <optional>
#include <string>
#include <vector>

namespace strokegif {

/// One stroke: its filled outline and the centre line a brush follows,
/// both in the data's 1024-unit grid (y up, the top edge at y = 900).
struct Stroke {
    SvgPath outline;
    std::vector<Point> median;
};

/// A character's strokes in writing order, read from one character file
/// (a JSON object with "strokes": path strings and "medians": point lists).
class StrokeCharacter {
public:
    /// Reads and validates a character file. On failure returns nothing and
    /// sets `error` to a message that starts with the file name.
    static std::optional<StrokeCharacter> load(const std::string& path, std::string& error);

    /// Parses the JSON text of a character file; `sourceName` names it in errors.
    static std::optional<StrokeCharacter> fromJson(const std::string& text, const std::string& sourceName,
                                                   std::string& error);

    /// The strokes in the order they are written.
    const std::vector<Stroke>& strokes() const { return strokes_; }
    /// Puts the strokes into the writing order `orders` gives `character`
    /// (nothing when it has none). Throws ContentError when the counts differ.
    void applyOrder(const content::StrokeReorders& orders, const std::string& character) {
        orders.apply(character, strokes_);
    }

private:
    std::vector<Stroke> strokes_;
};

} // namespace strokegif
