#pragma once
// One row of the dictionary table, every column as the screens show it.

#include <string>

namespace content {

struct DictionaryRow {
    std::string word;    ///< the character
    std::string pinyin;  ///< readings in tone marks, most common first, ", " between
    std::string radical; ///< the radical as a character
    std::string strokes; ///< total strokes, decimal
    std::string wubi;    ///< Wubi-86 code, upper case, may be empty
    std::string content; ///< paragraphs joined by "<br>"
};

} // namespace content
