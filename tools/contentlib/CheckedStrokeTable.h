#pragma once
// Readers shared by the package review and the package tests: the
// hand-checked stroke table (package/lexicon/stroke-names-checked.txt) and
// the 结构 and 笔顺 lines of a built dictionary explanation. Only readers
// live here; what a stroke should be called is the table's business, and
// no builder reads the table.

#include "tools/contentlib/TextFile.h"

#include <string>
#include <vector>

namespace content {

/// One hand-checked character: "character structure strokes".
struct CheckedStrokeRow {
    std::string character;
    std::string structure; ///< 独体结构 ...; "-" when the structure is not checked
    std::vector<std::string> strokes;
    size_t line = 0;
};

class CheckedStrokeTable {
public:
    /// Its name in the children's lexicon folder.
    static constexpr const char* kFileName = "stroke-names-checked.txt";

    /// Every row of the table, in file order. Throws ContentError naming the
    /// line of a row that is not one character, a structure and the strokes
    /// joined by 、, or of a character listed twice.
    static std::vector<CheckedStrokeRow> parse(const TextFile& file);
};

/// The structure and stroke names a built explanation shows.
struct ShownStrokes {
    std::string structure;            ///< empty when there is no 结构 line
    std::vector<std::string> strokes; ///< empty when there is no 笔顺 line
    std::string strokeLine;           ///< the 笔顺 line's text as shown

    /// Reads the "结构：" and "笔顺：" paragraphs of an explanation ("<br>" between paragraphs).
    static ShownStrokes of(const std::string& content);
};

} // namespace content
