#pragma once
// The lessons of the first books written out by hand
// (package/curriculum/first-year.txt): a first-grader meets the characters
// in the order school brings them (天地人, 金木水火土, 口耳目 ...), one
// theme a lesson, and the write table writes what can be drawn. The builder
// takes these books as they are and fills the later ones by its rules.

#include "tools/contentlib/TextFile.h"

#include <set>
#include <string>
#include <vector>

namespace content {

struct PlannedLesson {
    std::string title;                  ///< a child's word for the theme, without "第N课"
    std::vector<std::string> recognise; ///< characters, in teaching order
    std::vector<std::string> write;     ///< each recognised in this lesson or an earlier one
};

class LessonPlan {
public:
    /// Reads "[book N]" headers and "title | 天地人你我他 | 人大" lessons.
    /// Throws ContentError naming file and line of a malformed lesson, a
    /// character taught twice, or one written before it is recognised.
    static LessonPlan parse(const TextFile& file);

    /// The planned books, book 1 first.
    const std::vector<std::vector<PlannedLesson>>& books() const { return books_; }
    /// Every planned character, in teaching order (recognise tables).
    const std::vector<std::string>& characters() const { return characters_; }
    /// True when the plan teaches the character.
    bool plans(const std::string& character) const;
    /// The file the plan was read from.
    const std::string& source() const { return source_; }

private:
    std::vector<std::vector<PlannedLesson>> books_;
    std::vector<std::string> characters_;
    std::set<std::string> planned_;
    std::string source_;
};

} // namespace content
