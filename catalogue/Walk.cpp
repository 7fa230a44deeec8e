/*
 * Visits books, tables, lessons and positions in a fixed order, driven by the counts in the
 * entries. Each count passes through one helper, which decides whether a bad one is reported and
 * its part skipped, or read as a number. Callbacks run synchronously, a table's before its
 * lessons' and a lesson's before its positions'.
 */
#include "catalogue/Walk.h"

namespace catalogue {
namespace {

// A count as the walk reads it: nothing when the walk reports bad counts and
// this one is missing or not positive.
std::optional<long long> count(const Entries& entries, const std::string& key, const Walk& walk) {
    const std::optional<long long> value = entries.number(key);
    if (!walk.badCount) return value.value_or(0);
    if (!value || *value <= 0) {
        walk.badCount(key);
        return std::nullopt;
    }
    return value;
}

void walkTable(const Entries& entries, int book, int type, const Walk& walk) {
    const auto lessons = count(entries, Keys::lessonCountKey(book, type), walk);
    if (!lessons) return;
    if (walk.table) walk.table(book, type, *lessons);
    for (long long lesson = 1; lesson <= *lessons; ++lesson) {
        const int c = static_cast<int>(lesson);
        const auto characters = count(entries, Keys::characterCountKey(book, type, c), walk);
        // Only this lesson is skipped; the rest of the table is still walked.
        if (!characters) continue;
        if (walk.lesson) walk.lesson(TableLesson{book, type, c, *characters});
        if (!walk.position) continue;
        for (long long f = 1; f <= *characters; ++f) walk.position(TablePosition{book, type, c, static_cast<int>(f)});
    }
}

} // namespace

void forEachPosition(const Entries& entries, BookRange books, const Walk& walk) {
    for (int book = books.first;; ++book) {
        // Without a last book, the mere presence of the recognise count continues the walk, even
        // if its value is bad.
        if (books.last > 0 ? book > books.last : !entries.has(Keys::lessonCountKey(book, kRecogniseTable))) break;
        walkTable(entries, book, kRecogniseTable, walk);
        walkTable(entries, book, kWriteTable, walk);
    }
}

} // namespace catalogue
