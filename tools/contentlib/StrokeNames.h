#pragma once
// The names of a character's strokes in writing order (笔顺: 点、横折钩、
// 横撇、撇、捺 for 永), from the cnchar-order data set (npm, MIT): one letter
// per stroke, checked against the stroke data before it is trusted: a
// character whose letters do not count its strokes gets no names. Where
// the data set gives one letter two names, the stroke's shape or the
// radical decides (横撇 in 又, 横钩 in 写; 斜钩 in 我, 卧钩 in 心; 横撇弯钩 in 阳).

#include "tools/contentlib/RadicalBoxes.h"
#include "tools/contentlib/TextFile.h"

#include <map>
#include <string>
#include <vector>

namespace content {

class StrokeNames {
public:
    /// Reads the bundled module (cnchar.order.min.js). Throws ContentError
    /// naming the file when its two tables are missing or malformed.
    static StrokeNames parse(const TextFile& bundle);
    StrokeNames() = default;

    /// The stroke names, empty when the data set lacks the character or
    /// counts its strokes otherwise than the medians do. radical is the
    /// character's taught radical (阝 tells 横撇弯钩 from 乃's 横折折折钩).
    std::vector<std::string> namesOf(const std::string& character, const std::vector<StrokeMedian>& medians,
                                     const std::string& radical) const;
    /// Characters the data set has letters for.
    size_t size() const { return letters_.size(); }

    /// Of 横撇 and 横钩: true when the stroke turns into a short hook, not a long sweep.
    static bool endsInShortHook(const StrokeMedian& median);
    /// Of 斜钩 and 卧钩: true when the stroke runs more across than down.
    static bool liesFlat(const StrokeMedian& median);

private:
    std::string nameOf(char letter, const StrokeMedian& median, bool earRadical) const;

    std::map<std::string, std::string> letters_;     ///< character -> one letter per stroke
    std::map<char, std::vector<std::string>> names_; ///< letter -> its name(s)
};

} // namespace content
