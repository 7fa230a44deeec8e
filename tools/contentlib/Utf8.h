#pragma once
// UTF-8 helpers for text that is mostly single Han characters: the shared
// reader and writer (common/Utf8.h) plus what only the content tools ask.

#include "common/Utf8.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace content {

class Utf8 : public common::Utf8 {
public:
    using common::Utf8::decode;
    /// Decodes a whole string; false when it is not well-formed UTF-8.
    static bool decode(std::string_view text, std::vector<char32_t>& out);
    /// True for the CJK unified ideograph blocks (base, extensions A to H, compatibility excluded).
    static bool isUnifiedIdeograph(char32_t cp);
    /// Parses "U+4E00" (or "4E00"); 0 when it is not a hexadecimal code point.
    static char32_t parseCodePoint(std::string_view text);
};

} // namespace content
