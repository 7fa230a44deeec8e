/*
 * Composes catalogue keys and package paths by plain concatenation, longer keys being built on the
 * shorter prefixes. The prefix and the position part each have one helper, so a change to either
 * alters the keys of stored data as well as the lookups.
 */
#include "catalogue/Keys.h"

#include "common/Utf8.h"

#include <cstdio>

namespace catalogue {
namespace {

using std::to_string;

const char* fieldTag(Field field) {
    switch (field) {
    case Field::Character: return "cn";
    case Field::Pinyin: return "py";
    case Field::Radical: return "bs";
    case Field::Strokes: return "bh";
    case Field::Words: return "ci";
    }
    return "cn";
}

// "C_F", the lesson and character part of entry and position keys.
std::string at(int catalog, int font) {
    return to_string(catalog) + "_" + to_string(font);
}

} // namespace

// A type other than 2 falls back to "szb" here, whereas tableTitleKey gives such a type an empty
// key.
std::string Keys::tableTag(int type) {
    return type == kWriteTable ? "xzb" : "szb";
}

std::string Keys::tablePrefix(int book, int type) {
    return "b" + to_string(book) + "_" + tableTag(type);
}

std::string Keys::lessonCountKey(int book, int type) {
    return tablePrefix(book, type) + "_catalog_num";
}

std::string Keys::lessonKey(int book, int type, int catalog) {
    return tablePrefix(book, type) + "_catalog_" + to_string(catalog);
}

std::string Keys::characterCountKey(int book, int type, int catalog) {
    return lessonKey(book, type, catalog) + "_num";
}

std::string Keys::lessonNameKey(int book, int type, int catalog) {
    return lessonKey(book, type, catalog) + "_name";
}

std::string Keys::entryKey(Field field, int book, int type, int catalog, int font) {
    return tablePrefix(book, type) + "_" + fieldTag(field) + "_" + at(catalog, font);
}

std::string Keys::positionKey(int book, int type, int catalog, int font) {
    return tablePrefix(book, type) + "_" + at(catalog, font);
}

// The texts go in unchanged, so they must already be decimals without leading zeros to match
// entryKey. Book "1", type "2", lesson "3" and character "12" give b1_xzb_cn_3_12.
std::string Keys::favouriteCharacterKey(const std::string& book, const std::string& type, const std::string& catalog,
                                        const std::string& font) {
    return "b" + book + (type == "2" ? "_xzb_cn_" : "_szb_cn_") + catalog + "_" + font;
}

std::string Keys::bookNameKey(int book) {
    return "book" + to_string(book) + "_name";
}

std::string Keys::tableTitleKey(int type) {
    if (type == kRecogniseTable) return "shizibiao";
    if (type == kWriteTable) return "xiezibiao";
    return {};
}

// Unlike positionKey, no underscore separates the tag from the lesson: b1_szb3_12.mp3 against
// b1_szb_3_12.
std::string Keys::pronunciationFileName(int book, int type, int catalog, int font) {
    return "b" + to_string(book) + "_" + tableTag(type) + at(catalog, font) + ".mp3";
}

std::string Keys::pronunciationPath(int book, int type, int catalog, int font) {
    return "fayin/" + pronunciationFileName(book, type, catalog, font);
}

std::string Keys::strokeGifPath(const std::string& character) {
    const auto first = common::Utf8::decodeAt(character, 0);
    if (!first) return "bihua/.gif";
    char hex[16];
    // Eight hex digits and the terminator are the most an unsigned of 32 bits needs, so 16 bytes
    // suffice. 天 is U+5929 and gives bihua/5929.gif.
    std::snprintf(hex, sizeof hex, "%04X", static_cast<unsigned>(first->codePoint));
    return std::string("bihua/") + hex + ".gif";
}

} // namespace catalogue
