/*
 * Reads and writes UTF-8 one character at a time. decodeAt holds the rules for what is
 * well-formed, and the functions that walk a text step forward by the byte length it returns. On a
 * malformed byte they give up with their own failure value, except printable, which puts a
 * substitute in its place and goes on. encode is the reverse direction and refuses the same code
 * points through isScalarValue.
 */
#include "common/Utf8.h"

namespace common {

namespace {

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

bool isScalarValue(char32_t codePoint) {
    return codePoint <= 0x10FFFF && (codePoint < 0xD800 || codePoint > 0xDFFF);
}

} // namespace

std::optional<Utf8::Character> Utf8::decodeAt(std::string_view text, size_t position) {
    if (position >= text.size()) return std::nullopt;
    const auto lead = static_cast<unsigned char>(text[position]);
    if (lead < 0x80) return Character{lead, 1};
    size_t length = 0;
    char32_t codePoint = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        codePoint = lead & 0x1Fu;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        codePoint = lead & 0x0Fu;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        codePoint = lead & 0x07u;
    } else {
        return std::nullopt; // a continuation byte in lead position, or 0xF8-0xFF
    }
    // Position is below the size here, so the subtraction cannot wrap, and a sequence cut off by
    // the end of the text is refused before its missing bytes are read.
    if (text.size() - position < length) return std::nullopt;
    for (size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[position + k]);
        if (!isContinuation(next)) return std::nullopt;
        // Each continuation byte adds six low bits: E4 B8 AD goes 0x4, 0x138, 0x4E2D.
        codePoint = (codePoint << 6) | (next & 0x3Fu);
    }
    // The shortest form only: the same value in more bytes is a known way
    // to smuggle characters past a check.
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (codePoint < kSmallest[length] || !isScalarValue(codePoint)) return std::nullopt;
    return Character{codePoint, length};
}

bool Utf8::decode(std::string_view text, std::u32string& codePoints) {
    codePoints.clear();
    for (size_t position = 0; position < text.size();) {
        const auto character = decodeAt(text, position);
        if (!character) return false;
        codePoints.push_back(character->codePoint);
        position += character->length;
    }
    return true;
}

std::string Utf8::encode(char32_t codePoint) {
    std::string out;
    if (!isScalarValue(codePoint)) return out;
    // The cast keeps one byte, so each value passed in must already fit in eight bits; the masks
    // and shifts below see to that.
    const auto byte = [&out](char32_t value) { out.push_back(static_cast<char>(value)); };
    if (codePoint < 0x80) {
        byte(codePoint);
    } else if (codePoint < 0x800) {
        byte(0xC0 | (codePoint >> 6));
        byte(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        byte(0xE0 | (codePoint >> 12));
        byte(0x80 | ((codePoint >> 6) & 0x3F));
        byte(0x80 | (codePoint & 0x3F));
    } else {
        byte(0xF0 | (codePoint >> 18));
        byte(0x80 | ((codePoint >> 12) & 0x3F));
        byte(0x80 | ((codePoint >> 6) & 0x3F));
        byte(0x80 | (codePoint & 0x3F));
    }
    return out;
}

std::vector<std::string> Utf8::characters(std::string_view text) {
    std::vector<std::string> out;
    for (size_t position = 0; position < text.size();) {
        const auto character = decodeAt(text, position);
        if (!character) return {};
        out.emplace_back(text.substr(position, character->length));
        position += character->length;
    }
    return out;
}

long Utf8::length(std::string_view text) {
    long count = 0;
    for (size_t position = 0; position < text.size(); ++count) {
        const auto character = decodeAt(text, position);
        if (!character) return -1;
        position += character->length;
    }
    return count;
}

bool Utf8::isChineseCharacter(char32_t c) {
    return (c >= 0x4E00 && c <= 0x9FFF) ||   // unified ideographs
           (c >= 0x3400 && c <= 0x4DBF) ||   // extension A
           (c >= 0xF900 && c <= 0xFAFF) ||   // compatibility ideographs
           (c >= 0x20000 && c <= 0x2FA1F) || // extensions B to F, compatibility supplement
           (c >= 0x30000 && c <= 0x323AF);   // extensions G and H
}

// The whole text is decoded before the search, so a fault after the first Chinese character still
// gives an empty result.
std::string Utf8::firstChineseCharacter(std::string_view text) {
    std::u32string codePoints;
    if (!decode(text, codePoints)) return {};
    for (char32_t c : codePoints) {
        if (isChineseCharacter(c)) return encode(c);
    }
    return {};
}

std::string Utf8::printable(std::string_view text, size_t maxCharacters) {
    std::string shown;
    size_t count = 0;
    for (size_t at = 0; at < text.size(); ++count) {
        // Tested only while text remains, so a text of exactly the limit gets no mark: with a
        // limit of 2, "ab" stays "ab" and "abc" becomes "ab…".
        if (count == maxCharacters) return shown + "…";
        const auto character = decodeAt(text, at);
        if (!character) {
            shown += "\xEF\xBF\xBD";
            // Moves on by a single byte, so a good character right after the bad byte is still
            // found. Each substitute counts towards the limit like a character.
            ++at;
        } else if (character->codePoint < 0x20 || character->codePoint == 0x7f) {
            shown += ' ';
            at += character->length;
        } else {
            shown.append(text.substr(at, character->length));
            at += character->length;
        }
    }
    return shown;
}

} // namespace common
