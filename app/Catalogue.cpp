/*
 * Turns book, table, lesson and character numbers into string keys and looks them up in one flat,
 * read-only map. The lookups integer and text supply the defaults for absent keys, and counts
 * stored in the map drive both enumeration and stepping. Copies of a catalogue share the map
 * through a shared_ptr, so copying one is cheap. Stepping returns a new position and keeps no
 * cursor.
 */
#include "app/Catalogue.h"

#include "app/GameUtil.h"

#include <algorithm>

namespace {

using std::to_string;

const char* fieldTag(Catalogue::Field field) {
    switch (field) {
    case Catalogue::Field::Character: return "cn";
    case Catalogue::Field::Pinyin: return "py";
    case Catalogue::Field::Radical: return "bs";
    case Catalogue::Field::Strokes: return "bh";
    case Catalogue::Field::Words: return "ci";
    }
    return "cn";
}

// Book 1 with type 2 gives "b1_xzb_"; the trailing underscore lets callers append the rest of the
// key directly.
std::string tablePrefix(int book, int type) {
    return "b" + to_string(book) + "_" + Catalogue::tableTag(type) + "_";
}

} // namespace

Catalogue::Catalogue(engine::ValueMap dict) : dict_(std::make_shared<const engine::ValueMap>(std::move(dict))) {}

Catalogue::Catalogue(std::shared_ptr<const engine::ValueMap> dict) : dict_(std::move(dict)) {}

Catalogue Catalogue::fromCache() {
    return Catalogue(GameUtil::getBookDictInstance());
}

Catalogue Catalogue::sharedCache() {
    // Kept once filled; an empty catalogue is asked for again, as the cache does.
    static std::shared_ptr<const engine::ValueMap> shared;
    // A refill replaces the static pointer, while catalogues handed out earlier keep the map they
    // hold alive.
    if (!shared || shared->empty()) shared = std::make_shared<const engine::ValueMap>(GameUtil::getBookDictInstance());
    return Catalogue(shared);
}

std::string Catalogue::tableTag(int type) {
    return type == 2 ? "xzb" : "szb";
}

std::string Catalogue::lessonCountKey(int book, int type) {
    return tablePrefix(book, type) + "catalog_num";
}

std::string Catalogue::characterCountKey(int book, int type, int catalog) {
    return tablePrefix(book, type) + "catalog_" + to_string(catalog) + "_num";
}

std::string Catalogue::lessonNameKey(int book, int type, int catalog) {
    return tablePrefix(book, type) + "catalog_" + to_string(catalog) + "_name";
}

std::string Catalogue::entryKey(Field field, int book, int type, int catalog, int font) {
    return tablePrefix(book, type) + fieldTag(field) + "_" + to_string(catalog) + "_" + to_string(font);
}

// The texts are pasted in unparsed, so they must be plain decimals: "1", "2", "3", "4" give
// "b1_xzb_cn_3_4", the same key entryKey builds, while "03" would give a different one.
std::string Catalogue::favouriteCharacterKey(const std::string& book, const std::string& type,
                                             const std::string& catalog, const std::string& font) {
    return "b" + book + (type == "2" ? "_xzb_cn_" : "_szb_cn_") + catalog + "_" + font;
}

std::string Catalogue::bookNameKey(int book) {
    return "book" + to_string(book) + "_name";
}

std::string Catalogue::tableTitleKey(int type) {
    if (type == 1) return "shizibiao";
    if (type == 2) return "xiezibiao";
    return {};
}

// No underscore separates tag and lesson, unlike in the map keys: book 1, type 1, lesson 3,
// character 12 gives "fayin/b1_szb3_12.mp3".
std::string Catalogue::pronunciationPath(int book, int type, int catalog, int font) {
    return "fayin/b" + to_string(book) + "_" + tableTag(type) + to_string(catalog) + "_" + to_string(font) + ".mp3";
}

// 山 (U+5C71) gives "bihua/5C71.gif"; text that is empty or starts malformed gives "bihua/.gif".
std::string Catalogue::strokeGifPath(const std::string& character) {
    return "bihua/" + GameUtil::getFontUnicode16Str(character) + ".gif";
}

int Catalogue::integer(const std::string& key) const {
    const auto it = dict_->find(key);
    return it != dict_->end() ? it->second.asInt() : 0;
}

std::string Catalogue::text(const std::string& key) const {
    const auto it = dict_->find(key);
    return it != dict_->end() ? it->second.asString() : std::string();
}

int Catalogue::lessonCount(int book, int type) const {
    return integer(lessonCountKey(book, type));
}

int Catalogue::characterCount(int book, int type, int catalog) const {
    return integer(characterCountKey(book, type, catalog));
}

std::string Catalogue::lessonName(int book, int type, int catalog) const {
    return text(lessonNameKey(book, type, catalog));
}

std::string Catalogue::entry(Field field, int book, int type, int catalog, int font) const {
    return text(entryKey(field, book, type, catalog, font));
}

std::string Catalogue::character(int book, int type, int catalog, int font) const {
    return entry(Field::Character, book, type, catalog, font);
}

std::vector<Catalogue::Lesson> Catalogue::lessons(int book, int type) const {
    std::vector<Lesson> result;
    const int count = lessonCount(book, type);
    // Numbers start at 1, so lesson c sits at index c - 1. A missing name still adds an item with
    // empty text, which keeps that relation.
    for (int c = 1; c <= count; ++c) result.push_back({c, lessonName(book, type, c)});
    return result;
}

std::vector<Catalogue::Character> Catalogue::characters(int book, int type, int catalog) const {
    std::vector<Character> result;
    const int count = characterCount(book, type, catalog);
    for (int f = 1; f <= count; ++f) result.push_back({f, character(book, type, catalog, f)});
    return result;
}

// With 5 lessons, 4 gives 5 and 5 gives 1; an empty table also gives 1.
int Catalogue::nextLesson(int book, int type, int catalog) const {
    return catalog < lessonCount(book, type) ? catalog + 1 : 1;
}

int Catalogue::previousLesson(int book, int type, int catalog) const {
    if (catalog > 1) return catalog - 1;
    // An empty table has no last lesson; stay on a valid 1-based index.
    return std::max(1, lessonCount(book, type));
}

Catalogue::Position Catalogue::next(int book, int type, Position at, bool crossLessons) const {
    // If lesson 3 of 5 has 12 characters, {3, 11} moves to {3, 12}, and {3, 12} moves to {4, 1}
    // when crossing or {3, 1} when not. Character 1 is returned even if the lesson reached is
    // empty.
    if (at.font < characterCount(book, type, at.catalog)) return {at.catalog, at.font + 1};
    return {crossLessons ? nextLesson(book, type, at.catalog) : at.catalog, 1};
}

Catalogue::Position Catalogue::previous(int book, int type, Position at, bool crossLessons) const {
    if (at.font > 1) return {at.catalog, at.font - 1};
    // The target lesson has to be settled before its count is read: from {4, 1}, with 12
    // characters in lesson 3, crossing gives {3, 12}.
    const int catalog = crossLessons ? previousLesson(book, type, at.catalog) : at.catalog;
    // The last character of that lesson, by its own count; an empty lesson has none.
    return {catalog, std::max(1, characterCount(book, type, catalog))};
}
