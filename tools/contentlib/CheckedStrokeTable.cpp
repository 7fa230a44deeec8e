/*
 * Turns two texts into comparable stroke lists: rows of a hand-checked table, and the labelled
 * paragraphs of a finished explanation. Both split the names on 、, so the resulting vectors can be
 * compared name by name. The table reader is strict and throws at the first bad row, while the
 * explanation reader skips paragraphs it does not know.
 */
#include "tools/contentlib/CheckedStrokeTable.h"

#include "tools/contentlib/ContentError.h"
#include "tools/contentlib/Utf8.h"

#include <algorithm>
#include <set>
#include <sstream>

namespace content {

std::vector<CheckedStrokeRow> CheckedStrokeTable::parse(const TextFile& file) {
    std::vector<CheckedStrokeRow> rows;
    std::set<std::string> seen;
    file.forEachRow([&](std::string_view text, size_t line) {
        std::istringstream in{std::string(text)};
        CheckedStrokeRow row;
        std::string strokes, extra;
        in >> row.character >> row.structure >> strokes >> extra;
        // Too few fields leave strokes empty and a fourth lands in extra, so these two tests
        // together demand exactly three fields.
        if (strokes.empty() || !extra.empty() || Utf8::length(row.character) != 1) {
            throw ContentError(file.path(), line, "expected \"character structure strokes\", the strokes joined by 、");
        }
        row.strokes = TextFile::splitOn(strokes, "、");
        if (std::any_of(row.strokes.begin(), row.strokes.end(), [](const std::string& s) { return s.empty(); })) {
            throw ContentError(file.path(), line, row.character + ": an empty stroke name in " + strokes);
        }
        if (!seen.insert(row.character).second) {
            throw ContentError(file.path(), line, row.character + " is checked twice");
        }
        row.line = line;
        rows.push_back(std::move(row));
    });
    return rows;
}

ShownStrokes ShownStrokes::of(const std::string& content) {
    static const std::string kStructure = "结构：";
    static const std::string kStrokes = "笔顺：";
    ShownStrokes out;
    // rfind with position 0 matches only at the start of a paragraph. "笔顺：横、竖" gives the line
    // "横、竖" and the strokes 横 and 竖; a repeated label overwrites the earlier one.
    for (const auto& paragraph : TextFile::splitOn(content, "<br>")) {
        if (paragraph.rfind(kStructure, 0) == 0) {
            out.structure = paragraph.substr(kStructure.size());
        } else if (paragraph.rfind(kStrokes, 0) == 0) {
            out.strokeLine = paragraph.substr(kStrokes.size());
            out.strokes = TextFile::splitOn(out.strokeLine, "、");
        }
    }
    return out;
}

} // namespace content
