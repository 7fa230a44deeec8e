/*
 * Converts single syllables between the marked and the numbered spelling, with one table serving
 * both directions. toNumbered looks letters up by code point; toMarked first runs its input
 * through normaliseNumbered, splits the result with tone and base, then finds the letter to mark
 * and looks the table up by letter and tone. Both converters answer malformed input with an empty
 * string instead of an exception. No state is kept between calls.
 */
#include "tools/contentlib/Pinyin.h"

#include "tools/contentlib/Utf8.h"

#include <array>
#include <vector>

namespace content {
namespace {

struct MarkedVowel {
    char32_t marked;
    char base; // 'v' stands for ü
    int tone;
};

// The tone 0 entries let toNumbered read a bare ü without touching the tone. toMarked never asks
// markFor for tone 0, so they are not used as marks.
constexpr std::array<MarkedVowel, 30> kMarked{{
    {U'ā', 'a', 1}, {U'á', 'a', 2}, {U'ǎ', 'a', 3}, {U'à', 'a', 4}, {U'ē', 'e', 1}, {U'é', 'e', 2},
    {U'ě', 'e', 3}, {U'è', 'e', 4}, {U'ī', 'i', 1}, {U'í', 'i', 2}, {U'ǐ', 'i', 3}, {U'ì', 'i', 4},
    {U'ō', 'o', 1}, {U'ó', 'o', 2}, {U'ǒ', 'o', 3}, {U'ò', 'o', 4}, {U'ū', 'u', 1}, {U'ú', 'u', 2},
    {U'ǔ', 'u', 3}, {U'ù', 'u', 4}, {U'ǖ', 'v', 1}, {U'ǘ', 'v', 2}, {U'ǚ', 'v', 3}, {U'ǜ', 'v', 4},
    {U'ń', 'n', 2}, {U'ň', 'n', 3}, {U'ǹ', 'n', 4}, {U'ḿ', 'm', 2}, {U'ü', 'v', 0}, {U'Ü', 'v', 0},
}};

char32_t markFor(char base, int tone) {
    for (const auto& m : kMarked) {
        if (m.base == base && m.tone == tone) {
            return m.marked;
        }
    }
    // Zero tells toMarked that the table has no such pair: "m1" ends here, since m is listed with
    // tone 2 only.
    return 0;
}

// The vowel that carries the mark: a or e when present, o in "ou",
// otherwise the last vowel.
size_t markPosition(const std::string& letters) {
    for (size_t i = 0; i < letters.size(); ++i) {
        if (letters[i] == 'a' || letters[i] == 'e') {
            return i;
        }
    }
    const size_t ou = letters.find("ou");
    if (ou != std::string::npos) {
        return ou;
    }
    // With a, e and "ou" ruled out, the last vowel wins: "liu" marks its u and "gui" its i, both
    // at index 2.
    size_t last = std::string::npos;
    for (size_t i = 0; i < letters.size(); ++i) {
        const char c = letters[i];
        if (c == 'i' || c == 'o' || c == 'u' || c == 'v') {
            last = i;
        }
    }
    if (last == std::string::npos && !letters.empty() &&
        (letters == "m" || letters == "n" || letters == "ng" || letters == "hm" || letters == "hng")) {
        // Skips a leading h: "ng" gives 0, "hng" gives 1.
        return letters.find_first_of("mn"); // syllabic nasal
    }
    return last;
}

} // namespace

std::string Pinyin::toNumbered(std::string_view marked) {
    std::vector<char32_t> cps;
    if (marked.empty() || !Utf8::decode(marked, cps)) {
        return {};
    }
    std::string letters;
    int tone = 5;
    for (char32_t cp : cps) {
        if (cp >= 'A' && cp <= 'Z') {
            cp = cp - 'A' + 'a';
        }
        if (cp >= 'a' && cp <= 'z') {
            letters += static_cast<char>(cp);
            continue;
        }
        bool found = false;
        for (const auto& m : kMarked) {
            if (m.marked == cp) {
                letters += m.base;
                if (m.tone != 0) {
                    tone = m.tone;
                }
                found = true;
                break;
            }
        }
        // A digit, a space or a separate combining accent matches no entry and voids the whole
        // syllable.
        if (!found) {
            return {};
        }
    }
    return letters + static_cast<char>('0' + tone);
}

std::string Pinyin::normaliseNumbered(std::string_view syllable) {
    std::string out;
    for (size_t i = 0; i < syllable.size(); ++i) {
        char c = syllable[i];
        // "lu:4" becomes "lv4". The colon has to go with the u, because toMarked rejects anything
        // but letters before the digit.
        if (c == 'u' && i + 1 < syllable.size() && syllable[i + 1] == ':') {
            out += 'v';
            ++i;
            continue;
        }
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
        out += c;
    }
    // Empty input comes out as "5", whose base is empty, so toMarked still returns an empty string
    // for it.
    if (out.empty() || out.back() < '1' || out.back() > '5') {
        out += '5';
    }
    return out;
}

std::string Pinyin::toMarked(std::string_view numbered) {
    const std::string normal = normaliseNumbered(numbered);
    const int t = tone(normal);
    std::string letters(base(normal));
    if (letters.empty()) {
        return {};
    }
    for (char c : letters) {
        if (c < 'a' || c > 'z') {
            return {};
        }
    }
    // The loop index never reaches npos, so a neutral syllable is copied without a mark, though
    // its v still turns into ü.
    const size_t at = t == 5 ? std::string::npos : markPosition(letters);
    std::string out;
    for (size_t i = 0; i < letters.size(); ++i) {
        if (i == at) {
            const char32_t mark = markFor(letters[i], t);
            if (mark == 0) {
                return {};
            }
            out += Utf8::encode(mark);
        } else if (letters[i] == 'v') {
            out += Utf8::encode(U'ü');
        } else {
            out += letters[i];
        }
    }
    return out;
}

int Pinyin::tone(std::string_view numbered) {
    if (!numbered.empty() && numbered.back() >= '1' && numbered.back() <= '5') {
        return numbered.back() - '0';
    }
    return 5;
}

std::string_view Pinyin::base(std::string_view numbered) {
    if (!numbered.empty() && numbered.back() >= '0' && numbered.back() <= '9') {
        numbered.remove_suffix(1);
    }
    return numbered;
}

bool Pinyin::sameReading(std::string_view a, std::string_view b) {
    if (a == b) {
        return true;
    }
    // The order of the arguments matters: "ma1" with "ma5" matches, "ma5" with "ma1" does not.
    return base(a) == base(b) && tone(b) == 5;
}

} // namespace content
