#pragma once
// The one walk over the catalogue: book by book, the recognise table before
// the write table, lesson by lesson, position by position, as the counts in
// the catalogue say.

#include "catalogue/Entries.h"
#include "catalogue/Keys.h"

#include <functional>
#include <string>

namespace catalogue {

/// One character's place in the catalogue.
struct TablePosition {
    int book = 0;
    int type = 0;
    int catalog = 0;
    int font = 0;

    /// "b1_szb_3_12".
    std::string key() const { return Keys::positionKey(book, type, catalog, font); }
    /// Its lesson's "b1_szb_catalog_3".
    std::string lessonKey() const { return Keys::lessonKey(book, type, catalog); }
    /// The key of one of its entries ("b1_szb_py_3_12").
    std::string entryKey(Field field) const { return Keys::entryKey(field, book, type, catalog, font); }
    /// "fayin/b1_szb3_12.mp3".
    std::string pronunciationPath() const { return Keys::pronunciationPath(book, type, catalog, font); }
    /// "b1_szb3_12.mp3".
    std::string pronunciationFileName() const { return Keys::pronunciationFileName(book, type, catalog, font); }
};

/// One lesson, with the character count the catalogue gives it.
struct TableLesson {
    int book = 0;
    int type = 0;
    int catalog = 0;
    long long characters = 0;

    /// "b1_szb_catalog_3".
    std::string key() const { return Keys::lessonKey(book, type, catalog); }
    /// "b1_szb_catalog_3_name".
    std::string nameKey() const { return Keys::lessonNameKey(book, type, catalog); }
};

/// Which books a walk visits.
struct BookRange {
    /// Books 1..count.
    static BookRange upTo(int count) { return {1, count}; }
    /// Book `book` alone.
    static BookRange only(int book) { return {book, book}; }
    /// Books 1, 2, ... for as long as the next book has a recognise table count.
    static BookRange whilePresent() { return {1, 0}; }

    int first = 1;
    int last = 0; ///< 0: for as long as the next book is present
};

/// What a walk tells. Every part may be left empty.
struct Walk {
    /// Each table whose lesson count was read, with that count.
    std::function<void(int book, int type, long long lessons)> table;
    /// Each lesson, before its positions.
    std::function<void(const TableLesson&)> lesson;
    /// Each position.
    std::function<void(const TablePosition&)> position;
    /// When set, a lesson or character count that is missing, not a number or
    /// not positive is told here by its key and its table or lesson is
    /// skipped; when not set, such a count reads as 0 (or as itself).
    std::function<void(const std::string& countKey)> badCount;
};

/// Walks the books of `books` in the catalogue `entries`.
void forEachPosition(const Entries& entries, BookRange books, const Walk& walk);

} // namespace catalogue
