#pragma once
// Holds the built dictionary's stroke names and structures to our own
// hand-checked table (package/lexicon/stroke-names-checked.txt) and counts
// the catalogue characters shown without a structure or stroke names.

#include "tools/contentlib/TextFile.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace content {

struct StrokeNameFigures {
    size_t checkedCharacters = 0;
    size_t checkedStrokes = 0;
    size_t charactersOtherwise = 0; ///< shown otherwise than the table says
    size_t strokesOtherwise = 0;
    size_t withoutStructure = 0; ///< of the catalogue
    size_t withoutStrokeNames = 0;
};

class StrokeNameReview {
public:
    /// contents: dictionary word -> explanation; catalogue: the characters the books teach.
    StrokeNameReview(std::map<std::string, std::string> contents, std::set<std::string> catalogue)
        : contents_(std::move(contents)), catalogue_(std::move(catalogue)) {}
    /// Reads the package's dictionary and catalogue. Throws ContentError when one cannot be read.
    static StrokeNameReview fromPackage(const std::string& dir);

    /// Reviews against the hand-checked table. True when nothing differs;
    /// a malformed table is a problem of its own.
    bool run(const TextFile& checkedTable);
    const StrokeNameFigures& figures() const { return figures_; }
    const std::vector<std::string>& problems() const { return problems_; }

private:
    std::map<std::string, std::string> contents_;
    std::set<std::string> catalogue_;
    StrokeNameFigures figures_;
    std::vector<std::string> problems_;
};

} // namespace content
