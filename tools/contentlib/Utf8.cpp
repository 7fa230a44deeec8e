/*
 * Adapts the shared decoder to a vector of code points, classifies Han characters by block range,
 * and parses hexadecimal code point notation.
 */
#include "tools/contentlib/Utf8.h"

namespace content {

bool Utf8::decode(std::string_view text, std::vector<char32_t>& out) {
    std::u32string codePoints;
    const bool wellFormed = common::Utf8::decode(text, codePoints);
    // The previous contents of out are replaced even when the result is false, so callers must
    // check the return value before using it.
    out.assign(codePoints.begin(), codePoints.end());
    return wellFormed;
}

bool Utf8::isUnifiedIdeograph(char32_t cp) {
    return (cp >= 0x4E00 && cp <= 0x9FFF) || (cp >= 0x3400 && cp <= 0x4DBF) || (cp >= 0x20000 && cp <= 0x2A6DF) ||
           (cp >= 0x2A700 && cp <= 0x2EBEF) || (cp >= 0x30000 && cp <= 0x323AF);
}

char32_t Utf8::parseCodePoint(std::string_view text) {
    if (text.size() > 2 && text[0] == 'U' && text[1] == '+') {
        text.remove_prefix(2);
    }
    // Six digits at most keep the sum within 24 bits. 0 doubles as the failure value, so "U+0000"
    // looks like bad input.
    if (text.empty() || text.size() > 6) {
        return 0;
    }
    char32_t cp = 0;
    for (char c : text) {
        int digit = 0;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (c >= 'A' && c <= 'F') {
            digit = c - 'A' + 10;
        } else if (c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        } else {
            return 0;
        }
        cp = cp * 16 + static_cast<char32_t>(digit);
    }
    return cp;
}

} // namespace content
