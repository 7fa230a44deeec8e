#include "scenes/search/HandwritingInput.h"

#include "common/Utf8.h"
#include "strokes/CharacterRecogniser.h"

#include <algorithm>

namespace {
// How far down the ranking an everyday character may be fetched from: far
// enough that a child's 人 is not hidden behind rare look-alikes, near enough
// that what is offered still looks like what was written.
constexpr size_t kCloseMatches = 2 * HandwritingInput::kMostCandidates;
} // namespace

void HandwritingInput::begin(engine::Vec2 point) {
    stroke_.clear();
    stroke_.push_back(grid_.toGrid(point));
    writing_ = true;
}

void HandwritingInput::add(engine::Vec2 point) {
    if (!writing_) {
        begin(point);
        return;
    }
    const strokes::Point next = grid_.toGrid(point);
    // A finger resting still repeats its point; the recogniser needs none twice.
    if (!stroke_.empty() && stroke_.back().x == next.x && stroke_.back().y == next.y) return;
    stroke_.push_back(next);
}

bool HandwritingInput::end() {
    if (!writing_) return false;
    writing_ = false;
    if (stroke_.size() < 2) {
        stroke_.clear();
        return false;
    }
    strokes_.push_back(std::move(stroke_));
    stroke_.clear();
    return true;
}

void HandwritingInput::clear() {
    strokes_.clear();
    stroke_.clear();
    writing_ = false;
}

std::vector<std::string> HandwritingInput::candidates(const strokes::CharacterRecogniser* recogniser,
                                                      const std::unordered_set<char32_t>& everyday) const {
    std::vector<std::string> characters;
    if (!recogniser || strokes_.empty()) return characters;
    std::vector<strokes::Candidate> ranked = recogniser->rank(strokes_, kCloseMatches);
    // A rare character a child has never met is no help in the first places.
    std::stable_partition(ranked.begin(), ranked.end(),
                          [&everyday](const strokes::Candidate& c) { return everyday.count(c.codePoint) > 0; });
    if (ranked.size() > kMostCandidates) ranked.resize(kMostCandidates);
    for (const strokes::Candidate& candidate : ranked) characters.push_back(common::Utf8::encode(candidate.codePoint));
    return characters;
}
