/*
 * Compares the strokes and structure shown from the dictionary's content with a hand-checked
 * table, then looks for catalogue characters shown without them. fromPackage gathers the
 * dictionary and the characters, and run makes both passes, adding to the figures and problem
 * lines. A character without a dictionary row is treated as having empty content in both passes.
 */
#include "tools/quillora-content/StrokeNameReview.h"

#include "tools/contentlib/CheckedStrokeTable.h"
#include "tools/contentlib/ContentError.h"
#include "tools/contentlib/FlatPlist.h"
#include "tools/quillora-content/DictionaryRows.h"

namespace content {

StrokeNameReview StrokeNameReview::fromPackage(const std::string& dir) {
    std::set<std::string> catalogue;
    const FlatPlist plist = FlatPlist::load(dir + "/books.plist", "dict");
    for (const auto& [key, value] : plist.entries()) {
        if (key.find("_cn_") != std::string::npos) {
            // The set keeps each text once, so a character used in several places is reviewed
            // once.
            catalogue.insert(plist.text(key));
        }
    }
    return StrokeNameReview(readDictionaryRows(dir + "/zidian_v3.db3"), std::move(catalogue));
}

bool StrokeNameReview::run(const TextFile& checkedTable) {
    std::vector<CheckedStrokeRow> rows;
    try {
        rows = CheckedStrokeTable::parse(checkedTable);
    } catch (const ContentError& e) {
        // A table that does not parse ends the run here, before the catalogue pass as well.
        problems_.push_back(e.what());
        return false;
    }
    for (const auto& row : rows) {
        const auto it = contents_.find(row.character);
        const ShownStrokes shown = ShownStrokes::of(it == contents_.end() ? std::string() : it->second);
        // A different count misnames every stroke; else count the ones that differ.
        size_t differing = row.strokes.size();
        // Five checked strokes against four shown count as 5 differing; against five shown with
        // one other name they count as 1.
        if (row.strokes.size() == shown.strokes.size()) {
            differing = 0;
            for (size_t i = 0; i < row.strokes.size(); ++i) {
                differing += row.strokes[i] != shown.strokes[i] ? 1 : 0;
            }
        }
        ++figures_.checkedCharacters;
        figures_.checkedStrokes += row.strokes.size();
        // A dash in the table makes no claim about the structure, so whatever is shown is
        // accepted.
        const bool structureWrong = row.structure != "-" && row.structure != shown.structure;
        if (differing > 0 || structureWrong) {
            ++figures_.charactersOtherwise;
            // A wrong structure alone counts the character as differing but adds 0 strokes.
            figures_.strokesOtherwise += differing;
            std::string wanted;
            for (const auto& name : row.strokes) {
                wanted += (wanted.empty() ? "" : "、") + name;
            }
            problems_.push_back(row.character + " is shown " +
                                (shown.structure.empty() ? "without structure" : shown.structure) + ", " +
                                shown.strokeLine + "; the hand-checked table says " + row.structure + ", " + wanted);
        }
    }
    for (const auto& ch : catalogue_) {
        const auto it = contents_.find(ch);
        const std::string content = it == contents_.end() ? std::string() : it->second;
        const ShownStrokes shown = ShownStrokes::of(content);
        if (shown.structure.empty()) {
            ++figures_.withoutStructure;
            problems_.push_back(ch + " is shown without its structure");
        }
        // Tested apart from the structure, so one character can give two problem lines.
        if (shown.strokes.empty() || shown.strokeLine.empty()) {
            ++figures_.withoutStrokeNames;
            problems_.push_back(ch + " is shown without stroke names");
        }
    }
    return problems_.empty();
}

} // namespace content
