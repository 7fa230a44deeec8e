#pragma once
// The textbook catalogue as the scenes and the print tool read it: a table's
// lessons, a lesson's characters and their entries, and stepping through a
// table. Absent entries read as 0 or empty, so a broken catalogue shows empty
// lessons instead of failing.

#include "catalogue/Entries.h"
#include "catalogue/Keys.h"

#include <memory>
#include <string>
#include <vector>

namespace catalogue {

class Reader : public Keys {
public:
    /// A lesson and a character within it.
    struct Position {
        int catalog = 1;
        int font = 1;
        bool operator==(const Position&) const = default;
    };
    struct Lesson {
        int catalog = 0;
        std::string name;
    };
    struct Character {
        int font = 0;
        std::string text;
    };

    /// Reads the given entries, shared with whoever else holds them.
    explicit Reader(std::shared_ptr<const Entries> entries);

    /// Lesson count of a table; 0 when absent.
    int lessonCount(int book, int type) const;
    /// Character count of a lesson; 0 when absent.
    int characterCount(int book, int type, int catalog) const;
    /// Lesson title; empty when absent.
    std::string lessonName(int book, int type, int catalog) const;
    /// A per-character entry as text; empty when absent.
    std::string entry(Field field, int book, int type, int catalog, int font) const;
    /// The character itself; empty when absent.
    std::string character(int book, int type, int catalog, int font) const;
    /// Any key's text; empty when absent.
    std::string text(const std::string& key) const;

    /// Lessons 1..N of a table, in order, with their titles.
    std::vector<Lesson> lessons(int book, int type) const;
    /// Characters 1..M of a lesson, in order.
    std::vector<Character> characters(int book, int type, int catalog) const;

    /// The next character. Past the lesson's end: character 1 of the next lesson
    /// (after the last, lesson 1) when `crossLessons`, else of the same lesson.
    Position next(int book, int type, Position at, bool crossLessons) const;
    /// The previous character. Before character 1: the previous lesson's last
    /// character (before lesson 1, the last lesson's) when `crossLessons`, else
    /// this lesson's last character.
    Position previous(int book, int type, Position at, bool crossLessons) const;
    /// The lesson after `catalog`, wrapping to 1 after the last.
    int nextLesson(int book, int type, int catalog) const;
    /// The lesson before `catalog`, wrapping to the last before 1.
    int previousLesson(int book, int type, int catalog) const;

private:
    int integer(const std::string& key) const;

    std::shared_ptr<const Entries> entries_;
};

} // namespace catalogue
