#include "progress/ClassSummary.h"

#include <algorithm>
#include <map>

namespace progress {

ClassSummary::ClassSummary(std::vector<ChildFigures> children) : children_(std::move(children)) {
    // Each child's own list holds only their ten most lapsed, which is what
    // the class list is made of: a character one child forgot once does not
    // push out one that many forget.
    std::map<std::string, ClassLapsed> byCharacter;
    for (const ChildFigures& child : children_)
        for (const Lapsed& lapsed : child.figures.mostLapsed) {
            ClassLapsed& entry = byCharacter[lapsed.character];
            entry.character = lapsed.character;
            entry.lapses += lapsed.lapses;
            ++entry.children;
        }
    for (auto& [character, entry] : byCharacter) mostLapsed_.push_back(std::move(entry));
    std::stable_sort(mostLapsed_.begin(), mostLapsed_.end(), [](const ClassLapsed& a, const ClassLapsed& b) {
        return a.lapses != b.lapses ? a.lapses > b.lapses : a.children > b.children;
    });
    if (mostLapsed_.size() > kMostLapsed) mostLapsed_.resize(kMostLapsed);
}

int ClassSummary::starsOf(const BookStars& book) {
    return book.sheetsByStars[1] + 2 * book.sheetsByStars[2] + 3 * book.sheetsByStars[3];
}

} // namespace progress
