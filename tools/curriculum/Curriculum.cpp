/*
 * Flattens the nested books, lessons and characters into one list of keys and values, where the
 * numbers inside a key replace the nesting. toPlist walks the books and passes both tables of each
 * to addTable, which writes into the shared list. Lesson themes are not written.
 */
#include "tools/curriculum/Curriculum.h"

#include "catalogue/Keys.h"

namespace content {
namespace {

using catalogue::Field;
using catalogue::Keys;

void addTable(FlatPlist& plist, int book, int type, const std::vector<CatalogueLesson>& lessons) {
    // Written for an empty table too, as 0.
    plist.setInteger(Keys::lessonCountKey(book, type), static_cast<long long>(lessons.size()));
    for (size_t c = 0; c < lessons.size(); ++c) {
        // Key numbers count from 1, vectors from 0: books[0], lessons[2], characters[11] become
        // book 1, lesson 3, font 12.
        const int lesson = static_cast<int>(c + 1);
        const CatalogueLesson& l = lessons[c];
        plist.setInteger(Keys::characterCountKey(book, type, lesson), static_cast<long long>(l.characters.size()));
        plist.setText(Keys::lessonNameKey(book, type, lesson), l.title);
        for (size_t f = 0; f < l.characters.size(); ++f) {
            const int font = static_cast<int>(f + 1);
            const CataloguePosition& p = l.characters[f];
            plist.setText(Keys::entryKey(Field::Character, book, type, lesson, font), p.character);
            plist.setText(Keys::entryKey(Field::Pinyin, book, type, lesson, font), p.reading);
            plist.setText(Keys::entryKey(Field::Radical, book, type, lesson, font), p.radical);
            // Stroke counts go in as text like the other entry fields, unlike the integer counts
            // above.
            plist.setText(Keys::entryKey(Field::Strokes, book, type, lesson, font), std::to_string(p.strokes));
            plist.setText(Keys::entryKey(Field::Words, book, type, lesson, font), p.words);
        }
    }
}

} // namespace

FlatPlist Curriculum::toPlist(const std::vector<CatalogueBook>& books) {
    FlatPlist plist;
    for (size_t b = 0; b < books.size(); ++b) {
        const int book = static_cast<int>(b + 1);
        addTable(plist, book, catalogue::kRecogniseTable, books[b].recognise);
        addTable(plist, book, catalogue::kWriteTable, books[b].write);
    }
    return plist;
}

} // namespace content
