#pragma once
// Where a character's radical sits in its glyph, from the stroke data
// (hanzi-writer-data: per character the strokes' medians in a 1024 grid,
// y up, and which strokes form the radical). A radical drawn at the side or
// the bottom is written in its side form (氵 for 水 in 河, 灬 for 火 in 热),
// and that is what a child is taught to call the radical.

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace content {

struct RadicalBox {
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
};

/// One stroke's median: the points the brush passes, 1024 grid, y up.
using StrokeMedian = std::vector<std::pair<int, int>>;

class RadicalBoxes {
public:
    /// Reads every <character>.json of dir on `threads` threads. Throws
    /// ContentError naming the file (and line) of a malformed one.
    void loadFolder(const std::string& dir, unsigned threads);
    /// Adds one character's stroke data (also used by the tests).
    void addJson(const std::string& character, const std::string& json, const std::string& file);

    /// The radical's box, null when the character has no stroke data or no
    /// radical strokes.
    const RadicalBox* find(const std::string& character) const;
    /// Characters with stroke data.
    size_t characters() const { return characters_; }
    /// The medians of the character's strokes in writing order, null when it has no stroke data.
    const std::vector<StrokeMedian>* mediansOf(const std::string& character) const;

    /// The radical as taught: the side form of radical `number` (a kRSUnicode
    /// radical number such as "85") when the box puts it where that form is
    /// written, else `kangxi` unchanged. `character` itself keeps its own form.
    static std::string taughtForm(const std::string& number, const std::string& kangxi, const std::string& character,
                                  const RadicalBox* box);

private:
    std::unordered_map<std::string, RadicalBox> boxes_;
    std::unordered_map<std::string, std::vector<StrokeMedian>> medians_;
    size_t characters_ = 0;
};

} // namespace content
