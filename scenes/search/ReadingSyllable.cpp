/*
 * Reduces a pinyin field to its first reading as lower-case letters plus a tone digit, and builds
 * a recording path from that. numbered() walks the decoded text once, collecting letters and
 * remembering the tone until a separator follows the syllable. recordingPath() passes an empty
 * result on, so callers can test for it.
 */
#include "scenes/search/ReadingSyllable.h"

#include "common/Utf8.h"

#include <string_view>

namespace {

// Each marked vowel, with the letter it marks and its tone.
struct Marked {
    char32_t mark;
    char letter;
    int tone;
};

constexpr Marked kMarked[] = {
    {U'ā', 'a', 1}, {U'á', 'a', 2}, {U'ǎ', 'a', 3}, {U'à', 'a', 4}, {U'ē', 'e', 1}, {U'é', 'e', 2},
    {U'ě', 'e', 3}, {U'è', 'e', 4}, {U'ī', 'i', 1}, {U'í', 'i', 2}, {U'ǐ', 'i', 3}, {U'ì', 'i', 4},
    {U'ō', 'o', 1}, {U'ó', 'o', 2}, {U'ǒ', 'o', 3}, {U'ò', 'o', 4}, {U'ū', 'u', 1}, {U'ú', 'u', 2},
    {U'ǔ', 'u', 3}, {U'ù', 'u', 4}, {U'ǖ', 'v', 1}, {U'ǘ', 'v', 2}, {U'ǚ', 'v', 3}, {U'ǜ', 'v', 4},
    {U'ü', 'v', 5}, {U'ń', 'n', 2}, {U'ň', 'n', 3}, {U'ǹ', 'n', 4}, {U'ḿ', 'm', 2},
};

bool separates(char32_t c) {
    return c == U',' || c == U'，' || c == U'、' || c == U' ' || c == U';' || c == U'/';
}

} // namespace

std::string ReadingSyllable::numbered(const std::string& pinyin) {
    std::u32string codePoints;
    if (!common::Utf8::decode(pinyin, codePoints)) return {};
    std::string base;
    int tone = 5;
    for (char32_t c : codePoints) {
        if (separates(c)) {
            if (base.empty()) continue; // leading separators
            break;
        }
        if (c >= U'A' && c <= U'Z') c += U'a' - U'A';
        if (c >= U'a' && c <= U'z') {
            base += static_cast<char>(c);
            continue;
        }
        const Marked* found = nullptr;
        for (const Marked& m : kMarked) {
            if (m.mark == c) found = &m;
        }
        // One unknown character, a digit for instance, rejects the whole reading, so no path is
        // made from half a syllable.
        if (!found) return {};
        base += found->letter;
        // An unmarked ü must not reset the tone: in "lüè" it adds v, then è adds e and sets 4,
        // giving "lve4".
        if (found->tone != 5) tone = found->tone;
    }
    if (base.empty()) return {};
    return base + static_cast<char>('0' + tone);
}

std::string ReadingSyllable::recordingPath(const std::string& pinyin) {
    const std::string syllable = numbered(pinyin);
    return syllable.empty() ? std::string() : "fayin/syllables/" + syllable + ".mp3";
}
