#pragma once
// UTF-8 helpers for text that is mostly single Han characters.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace content {

class Utf8 {
public:
    /// Encodes one code point (no validation beyond the range).
    static std::string encode(char32_t cp);
    /// Decodes a whole string; false when it is not well-formed UTF-8.
    static bool decode(std::string_view text, std::vector<char32_t>& out);
    /// Splits into one string per code point; empty on malformed input.
    static std::vector<std::string> characters(std::string_view text);
    /// Number of code points, or -1 when malformed.
    static long length(std::string_view text);
    /// True for the CJK unified ideograph blocks (base, extensions A to H, compatibility excluded).
    static bool isUnifiedIdeograph(char32_t cp);
    /// Parses "U+4E00" (or "4E00"); 0 when it is not a hexadecimal code point.
    static char32_t parseCodePoint(std::string_view text);
};

} // namespace content
