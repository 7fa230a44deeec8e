#pragma once
// Writing orders for characters whose stroke data draws the strokes in
// another order than the stroke-order standard for common characters (盖's
// 竖 after its third 横, 寝's 丬 starting with the 竖): "character n n n ...",
// the data's stroke numbers (from 1) in the order a child writes them. Every
// reader of the stroke data applies it, so the animation, the stroke names,
// the judge and the recogniser see one order.

#include "tools/contentlib/ContentError.h"
#include "tools/contentlib/TextFile.h"

#include <map>
#include <string>
#include <vector>

namespace content {

class StrokeReorders {
public:
    /// Its name in the children's lexicon folder (package/lexicon/).
    static constexpr const char* kFileName = "stroke-reorders.txt";

    /// Reads the file; throws ContentError naming the line when a row is not
    /// a character followed by a reordering of 1..n (each number once).
    static StrokeReorders parse(const TextFile& file);
    /// Reads the file at `path` (TextFile::load's errors, then parse's).
    static StrokeReorders load(const std::string& path) { return parse(TextFile::load(path)); }
    StrokeReorders() = default;

    /// The data's stroke indexes (from 0) in writing order, null when the
    /// character keeps the data's order.
    const std::vector<size_t>* orderOf(const std::string& character) const;
    /// Characters with an order of their own.
    size_t size() const { return orders_.size(); }

    /// Puts one list with an entry per stroke (outlines, medians) into
    /// writing order. Throws ContentError when the data count the strokes
    /// otherwise than the row: the data changed and the row must be checked again.
    template <class Stroke>
    void apply(const std::string& character, std::vector<Stroke>& strokes) const {
        const std::vector<size_t>* order = orderOf(character);
        if (!order) {
            return;
        }
        if (order->size() != strokes.size()) {
            throw ContentError(path_, rowMismatch(character, strokes.size()));
        }
        std::vector<Stroke> ordered;
        ordered.reserve(strokes.size());
        for (size_t index : *order) {
            ordered.push_back(std::move(strokes[index]));
        }
        strokes = std::move(ordered);
    }

private:
    std::string rowMismatch(const std::string& character, size_t strokes) const;

    std::string path_;
    std::map<std::string, std::vector<size_t>> orders_;
};

} // namespace content
