#pragma once

#include <optional>
#include <string_view>

namespace strokes {

/// What the matcher says of one drawn stroke.
enum class Verdict {
    Ok,        ///< the stroke expected next, well enough for a child's hand
    Direction, ///< the expected stroke, written from its end to its start
    Place,     ///< the expected shape, but away from where it belongs
    Shape,     ///< nothing like the expected stroke
    Short,     ///< the expected stroke, stopped well before its end
    Order,     ///< another stroke of the character, written out of turn
    Extra,     ///< drawn after the character's last stroke
    Length,    ///< the expected stroke, but longer or shorter than its parallel neighbour should make it
    Cross,     ///< the expected stroke, but running past another it should stop at, or stopping at one it should cross
};

/// The name used in grade reports ("ok", "direction", "place", ...).
std::string_view verdictName(Verdict verdict);
/// The verdict of a name from a grade report; nothing for an unknown name.
std::optional<Verdict> verdictFromName(std::string_view name);

} // namespace strokes
