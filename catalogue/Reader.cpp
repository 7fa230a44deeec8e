/*
 * Turns flat entries into lessons, characters and steps between positions. Every lookup composes a
 * key with the inherited Keys functions and asks the shared entries afresh, as nothing is cached
 * here. The stepping methods rely on the stored counts alone and do not check that a character
 * exists at the position they return.
 */
#include "catalogue/Reader.h"

#include <algorithm>
#include <climits>

namespace catalogue {

// The pointer must not be null, since the lookups dereference it unchecked.
Reader::Reader(std::shared_ptr<const Entries> entries) : entries_(std::move(entries)) {}

int Reader::integer(const std::string& key) const {
    const long long value = entries_->number(key).value_or(0);
    // Clamping comes before the narrowing, which could otherwise turn 4294967297 into a believable
    // count of 1.
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

std::string Reader::text(const std::string& key) const {
    return entries_->text(key);
}

int Reader::lessonCount(int book, int type) const {
    return integer(lessonCountKey(book, type));
}

int Reader::characterCount(int book, int type, int catalog) const {
    return integer(characterCountKey(book, type, catalog));
}

std::string Reader::lessonName(int book, int type, int catalog) const {
    return text(lessonNameKey(book, type, catalog));
}

std::string Reader::entry(Field field, int book, int type, int catalog, int font) const {
    return text(entryKey(field, book, type, catalog, font));
}

std::string Reader::character(int book, int type, int catalog, int font) const {
    return entry(Field::Character, book, type, catalog, font);
}

// A zero or negative count never enters the loop and gives an empty list.
std::vector<Reader::Lesson> Reader::lessons(int book, int type) const {
    std::vector<Lesson> result;
    const int count = lessonCount(book, type);
    for (int c = 1; c <= count; ++c) result.push_back({c, lessonName(book, type, c)});
    return result;
}

std::vector<Reader::Character> Reader::characters(int book, int type, int catalog) const {
    std::vector<Character> result;
    const int count = characterCount(book, type, catalog);
    for (int f = 1; f <= count; ++f) result.push_back({f, character(book, type, catalog, f)});
    return result;
}

// In a table of 12 lessons, 11 leads to 12 and 12 to 1. An empty table also gives 1.
int Reader::nextLesson(int book, int type, int catalog) const {
    return catalog < lessonCount(book, type) ? catalog + 1 : 1;
}

int Reader::previousLesson(int book, int type, int catalog) const {
    if (catalog > 1) return catalog - 1;
    // An empty table has no last lesson; stay on a valid 1-based index.
    return std::max(1, lessonCount(book, type));
}

Reader::Position Reader::next(int book, int type, Position at, bool crossLessons) const {
    if (at.font < characterCount(book, type, at.catalog)) return {at.catalog, at.font + 1};
    return {crossLessons ? nextLesson(book, type, at.catalog) : at.catalog, 1};
}

// The lesson is chosen first because the count must be that lesson's own. With 12 lessons, the
// last holding 8 characters, {1, 1} steps back to {12, 8} when crossing.
Reader::Position Reader::previous(int book, int type, Position at, bool crossLessons) const {
    if (at.font > 1) return {at.catalog, at.font - 1};
    const int catalog = crossLessons ? previousLesson(book, type, at.catalog) : at.catalog;
    // The last character of that lesson, by its own count; an empty lesson has none.
    return {catalog, std::max(1, characterCount(book, type, catalog))};
}

} // namespace catalogue
