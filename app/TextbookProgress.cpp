/*
 * Keeps the textbook choices as single integers in the settings store, with each getter and its
 * setter sharing one key builder so that both reach the same entry. Lessons are keyed by book and
 * table together, so switching tables loses neither place.
 */
#include "app/TextbookProgress.h"

#include "engine/services/Settings.h"

#include <cstdio>

namespace {

constexpr const char* kPrefix = "game560_savedbook_";

std::string composed(int book, const char* suffix) {
    // Ample room: prefix, longest int and longest suffix come to 18 + 11 + 18 = 47 characters.
    char key[256];
    std::snprintf(key, sizeof key, "%s%d%s", kPrefix, book, suffix);
    return key;
}

} // namespace

std::string TextbookProgress::bookKey() {
    return "game560_savedbookNo";
}

std::string TextbookProgress::typeKey(int book) {
    return composed(book, "_type");
}

std::string TextbookProgress::lessonKey(int book, int type) {
    // Any type other than 2 shares the key of table 1.
    return composed(book, type == 2 ? "_xzb_catalog_index" : "_szb_catalog_index");
}

int TextbookProgress::defaultType(int book) {
    return book <= 10 ? 1 : 2;
}

int TextbookProgress::otherType(int type) {
    return type == 1 ? 2 : 1;
}

int TextbookProgress::savedBook() {
    return engine::Settings::instance().getIntegerForKey(bookKey(), 1);
}

int TextbookProgress::savedType(int book) {
    const int type = engine::Settings::instance().getIntegerForKey(typeKey(book), defaultType(book));
    // A stored 7 for book 11, say, is replaced by that book's default, 2.
    return type == 1 || type == 2 ? type : defaultType(book);
}

int TextbookProgress::savedLesson(int book, int type) {
    return engine::Settings::instance().getIntegerForKey(lessonKey(book, type), 1);
}

void TextbookProgress::saveBook(int book) {
    engine::Settings::instance().setIntegerForKey(bookKey(), book);
}

void TextbookProgress::saveType(int book, int type) {
    engine::Settings::instance().setIntegerForKey(typeKey(book), type);
}

void TextbookProgress::saveLesson(int book, int type, int lesson) {
    engine::Settings::instance().setIntegerForKey(lessonKey(book, type), lesson);
}
