#pragma once
// The one UTF-8 reader of the program and its tools. Well-formed means what
// the Unicode standard says: the shortest encoding of a scalar value, so
// overlong forms, UTF-16 surrogates (U+D800-U+DFFF), values above U+10FFFF,
// truncated sequences and stray continuation bytes are all malformed.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace common {

class Utf8 {
public:
    /// One decoded character: its code point and how many bytes it took.
    struct Character {
        char32_t codePoint = 0;
        size_t length = 0;
    };

    /// The character starting at byte `position`; nothing when the bytes there
    /// are malformed or `position` is at or past the end.
    static std::optional<Character> decodeAt(std::string_view text, size_t position);
    /// Decodes the whole text into `codePoints`; false (and `codePoints`
    /// holding what came before the fault) when any part is malformed.
    static bool decode(std::string_view text, std::u32string& codePoints);
    /// Encodes one code point; nothing for surrogates and values above U+10FFFF.
    static std::string encode(char32_t codePoint);
    /// One string per character; empty when the text is malformed.
    static std::vector<std::string> characters(std::string_view text);
    /// Number of characters, or -1 when the text is malformed.
    static long length(std::string_view text);
    /// Whether the code point is a Chinese character (a CJK unified or
    /// compatibility ideograph, the extension blocks included): what the
    /// dictionary can hold, unlike letters, digits, punctuation or emoji.
    static bool isChineseCharacter(char32_t codePoint);
    /// The first Chinese character of the text (UTF-8), or empty when it has
    /// none or is malformed.
    static std::string firstChineseCharacter(std::string_view text);
    /// The text as it can be shown whatever it holds: a malformed byte as
    /// U+FFFD, a control character as a space, and past `maxCharacters`
    /// characters cut with "…".
    static std::string printable(std::string_view text, size_t maxCharacters);
};

} // namespace common
