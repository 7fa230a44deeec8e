/*
 * Reads the character table of one edition into a map and answers lookups by position. Parsing and
 * lookup both build their keys with Keys::entryKey, so a position is found only under the spelling
 * it was stored with. The first malformed or repeated line ends the parse, and the entries
 * collected so far are dropped with it.
 */
#include "catalogue/EditionTable.h"

#include "catalogue/Keys.h"
#include "common/Utf8.h"

#include <charconv>
#include <sstream>

namespace catalogue {
namespace {

// The whole word must be digits that fit an int: "3x" stops early, an empty word or "+3" does not
// parse, and 0 or an overflowing number is refused too.
std::optional<int> positiveNumber(const std::string& word) {
    int value = 0;
    const char* end = word.data() + word.size();
    const auto [stop, ec] = std::from_chars(word.data(), end, value);
    if (ec != std::errc() || stop != end || value <= 0) return std::nullopt;
    return value;
}

} // namespace

std::string EditionTable::fileName(int edition) {
    return "editions/edition-" + std::to_string(edition) + "-keys.txt";
}

std::optional<int> EditionTable::parseEditionNumber(const std::string& text) {
    std::istringstream in(text);
    std::string word, more;
    if (!(in >> word) || (in >> more)) return std::nullopt;
    return positiveNumber(word);
}

std::optional<EditionTable> EditionTable::parse(const std::string& text, std::string& error) {
    EditionTable table;
    std::istringstream in(text);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string book, tag, lesson, characters, more;
        // A word the line lacks stays empty, and the check below then refuses the line.
        words >> book >> tag >> lesson >> characters;
        const auto bookNo = positiveNumber(book);
        const auto lessonNo = positiveNumber(lesson);
        const int type = tag == "szb" ? kRecogniseTable : tag == "xzb" ? kWriteTable : 0;
        const std::vector<std::string> each = common::Utf8::characters(characters);
        if (!bookNo || !lessonNo || type == 0 || each.empty() || (words >> more)) {
            error = "line " + std::to_string(number) + " is not \"BOOK szb|xzb LESSON CHARACTERS\": " + line;
            return std::nullopt;
        }
        for (std::size_t font = 0; font < each.size(); ++font) {
            const std::string key = Keys::entryKey(Field::Character, *bookNo, type, *lessonNo, int(font) + 1);
            // emplace keeps the existing entry, so a second "1 szb 3" line fails at its first
            // character, b1_szb_cn_3_1.
            if (!table.characters_.emplace(key, each[font]).second) {
                error = "line " + std::to_string(number) + " repeats the lesson " + key;
                return std::nullopt;
            }
        }
    }
    return table;
}

std::string EditionTable::character(int book, int type, int catalog, int font) const {
    const auto found = characters_.find(Keys::entryKey(Field::Character, book, type, catalog, font));
    return found == characters_.end() ? std::string() : found->second;
}

} // namespace catalogue
