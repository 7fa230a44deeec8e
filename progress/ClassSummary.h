#pragma once
// A class's progress for a teacher: each child's figures under the name the
// teacher knows them by, and the characters the class forgets most.

#include "progress/Figures.h"

#include <string>
#include <vector>

namespace progress {

struct ChildFigures {
    std::string name;
    Figures figures;
};

/// A character of the class with the lapses of all its children, and how
/// many children forgot it.
struct ClassLapsed {
    std::string character;
    int lapses = 0;
    int children = 0;
};

class ClassSummary {
public:
    /// Characters of the class list.
    static constexpr size_t kMostLapsed = 10;

    /// The children in the order given.
    explicit ClassSummary(std::vector<ChildFigures> children);

    const std::vector<ChildFigures>& children() const { return children_; }
    /// At most kMostLapsed characters, the most lapses first (ties: the most
    /// children, then the character).
    const std::vector<ClassLapsed>& mostLapsed() const { return mostLapsed_; }
    /// Stars a child earned in each book: 1 for each sheet of 1 star, 2 for 2 ...
    static int starsOf(const BookStars& book);

private:
    std::vector<ChildFigures> children_;
    std::vector<ClassLapsed> mostLapsed_;
};

} // namespace progress
