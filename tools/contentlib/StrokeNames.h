#pragma once
// The names of a character's strokes in writing order (笔顺: 点、横折钩、
// 横撇、撇、捺 for 永), from the cnchar-order data set (npm, MIT): one letter
// per stroke, checked against the stroke data before it is trusted: a
// character whose letters do not count its strokes gets no names. Where
// the data set gives one letter two names, or one name for a sharp and a
// rounded form, the stroke's drawn shape decides (横撇 in 又, 横钩 in 写;
// 斜钩 in 我, 卧钩 in 心; 竖折 in 山, 竖弯 in 四; 横折弯 in 没, 横折折 in
// 凹; 横折弯钩 in 九, 横斜钩 in 风), and where two names share one shape the
// strokes around it (横撇弯钩 in 阳, 横折折折钩 in 乃; 提 in 虫).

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
    /// counts its strokes otherwise than the medians do.
    std::vector<std::string> namesOf(const std::string& character, const std::vector<StrokeMedian>& medians) const;
    /// Characters the data set has letters for.
    size_t size() const { return letters_.size(); }

    /// Of 横撇 and 横钩: true when the stroke turns into a short hook, not a long sweep.
    static bool endsInShortHook(const StrokeMedian& median);
    /// Of 斜钩 and 卧钩: true when the body ends level or rising before its hook, a bowl.
    static bool liesFlat(const StrokeMedian& median);
    /// Of 竖折 and 竖弯: true when the corner is sharp or the level leg long.
    static bool turnsSharply(const StrokeMedian& median);
    /// Of 横折折 and 横折弯: true when the second corner is sharp.
    static bool secondCornerSharp(const StrokeMedian& median);
    /// Of 横斜钩 and 横折弯钩: true in the parts written with ⺄ (风 气 飞 卂)
    /// when the bottom does not run level. letters: the character's stroke letters.
    static bool slantsToItsHook(const std::string& letters, const StrokeMedian& median);

private:
    std::string nameOf(const std::string& letters, size_t index, const StrokeMedian& median) const;
    static bool risesInItsPart(const std::string& letters, size_t index, const StrokeMedian& median);

    std::map<std::string, std::string> letters_;     ///< character -> one letter per stroke
    std::map<char, std::vector<std::string>> names_; ///< letter -> its name(s)
};

} // namespace content
