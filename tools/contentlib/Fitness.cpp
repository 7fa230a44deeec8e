#include "tools/contentlib/Fitness.h"

#include "tools/contentlib/ContentError.h"

#include <algorithm>

namespace content {
namespace {

bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// An acronym keeps its case: "AIDS" is no "teaching aids".
bool isAcronym(std::string_view marker) {
    size_t capitals = 0;
    for (char c : marker) {
        if (c >= 'a' && c <= 'z') {
            return false;
        }
        capitals += c >= 'A' && c <= 'Z' ? 1 : 0;
    }
    return capitals >= 2;
}

bool sameAt(std::string_view text, size_t at, std::string_view marker, bool caseSensitive) {
    if (at + marker.size() > text.size()) {
        return false;
    }
    for (size_t i = 0; i < marker.size(); ++i) {
        const char a = text[at + i];
        const char b = marker[i];
        if (caseSensitive ? a != b : lower(a) != lower(b)) {
            return false;
        }
    }
    return true;
}

bool wordEndsAt(std::string_view text, size_t at) {
    return at >= text.size() || !isLetter(text[at]);
}

// The regular endings of an English word: "kill" also says "kills",
// "killed", "killing", "killer"; "rob" says "robbed"; "torture" says
// "tortured" and "torturing". Nothing else follows, so "war" is no "warm"
// and "tax" no "taxi".
bool inflectedEnd(std::string_view text, size_t at, std::string_view marker) {
    static constexpr std::string_view kEndings[] = {"s", "es", "ed", "ing", "er", "ers"};
    const char last = lower(marker.back());
    // "-es" follows a hissing end only ("taxes", "witches"): "war" is no "wares".
    const bool hissing = last == 's' || last == 'x' || last == 'z' || last == 'h' || last == 'o';
    for (std::string_view ending : kEndings) {
        if (ending == "es" && !hissing) {
            continue;
        }
        if (sameAt(text, at, ending, false) && wordEndsAt(text, at + ending.size())) {
            return true;
        }
        // A doubled last consonant before the ending ("robbed", "kidnapper").
        if (last != 'e' && at < text.size() && lower(text[at]) == last && sameAt(text, at + 1, ending, false) &&
            ending != "s" && ending != "es" && wordEndsAt(text, at + 1 + ending.size())) {
            return true;
        }
    }
    if (last == 'e') {
        for (std::string_view ending : {std::string_view("d"), std::string_view("r"), std::string_view("rs")}) {
            if (sameAt(text, at, ending, false) && wordEndsAt(text, at + ending.size())) {
                return true;
            }
        }
    }
    return false;
}

// marker as a word of text: case-insensitive (acronyms keep their case),
// from the start of a word to its end or a regular ending ("war" in "wars",
// not in "awkward" or "warm"). A marker ending in '*' is a stem and matches
// the start of any word ("strangl*" in "strangle" and "strangling").
// Markers that begin or end with no letter ("(law)") need no boundary there.
bool mentions(std::string_view text, std::string_view marker) {
    // A typographic apostrophe is an apostrophe ("to wipe one’s ass").
    constexpr std::string_view kCurly = "\xE2\x80\x99";
    if (text.find(kCurly) != std::string_view::npos) {
        std::string plain;
        size_t from = 0;
        for (size_t at = text.find(kCurly); at != std::string_view::npos; at = text.find(kCurly, from)) {
            plain.append(text.substr(from, at - from)).push_back('\'');
            from = at + kCurly.size();
        }
        plain.append(text.substr(from));
        return mentions(plain, marker);
    }
    const bool stem = !marker.empty() && marker.back() == '*';
    if (stem) {
        marker.remove_suffix(1);
    }
    if (marker.empty()) {
        return false;
    }
    const bool caseSensitive = isAcronym(marker);
    const bool checkStart = isLetter(marker.front());
    const bool checkEnd = !stem && isLetter(marker.back());
    for (size_t at = 0; at + marker.size() <= text.size(); ++at) {
        if (!sameAt(text, at, marker, caseSensitive) || (checkStart && at > 0 && isLetter(text[at - 1]))) {
            continue;
        }
        const size_t end = at + marker.size();
        if (!checkEnd || wordEndsAt(text, end) || (!caseSensitive && inflectedEnd(text, end, marker))) {
            return true;
        }
    }
    // A final e gives way to "-ing" ("torture", "torturing").
    if (checkEnd && !caseSensitive && marker.size() > 3 && marker.back() == 'e') {
        const std::string_view root = marker.substr(0, marker.size() - 1);
        for (size_t at = 0; at + root.size() <= text.size(); ++at) {
            if (sameAt(text, at, root, false) && (at == 0 || !isLetter(text[at - 1])) &&
                sameAt(text, at + root.size(), "ing", false) && wordEndsAt(text, at + root.size() + 3)) {
                return true;
            }
        }
    }
    return false;
}

// A vulgar sense is not among them: it is how the word is really used
// (舔屁股 is no word about licking).
constexpr const char* kNonStandard[] = {
    "(slang)",    "slang",         "abbr. for",  "abbr. of",    "variant of", "old variant", "(Tw)",
    "(old)",      "(archaic)",     "archaic",    "(dialect)",   "dialect*",   "Cantonese",   "(Internet",
    "(neologism", "erhua variant", "(literary)", "(classical)", "euphemis*",
};

} // namespace

Fitness::Fitness(std::vector<std::string> english, std::vector<std::string> chinese, std::vector<std::string> harmless)
    : english_(std::move(english)), chinese_(std::move(chinese)), harmless_(std::move(harmless)) {}

Fitness Fitness::parse(const TextFile& file) {
    Fitness f;
    file.forEachSetting("expected topic = marker; marker",
                        [&](std::string_view key, std::string_view value, size_t line) {
                            const std::string topic(key);
                            auto markers = TextFile::splitList(value, ';');
                            if (topic.empty() || markers.empty()) {
                                throw ContentError(file.path(), line, "a topic needs a name and at least one marker");
                            }
                            const bool chinese = topic.size() > 3 && topic.compare(topic.size() - 3, 3, ".zh") == 0;
                            auto& into = topic == "harmless"      ? f.harmless_
                                         : topic == "harmless.zh" ? f.harmlessChinese_
                                         : chinese                ? f.chinese_
                                                                  : f.english_;
                            into.insert(into.end(), markers.begin(), markers.end());
                        });
    if (f.english_.empty() || f.chinese_.empty()) {
        throw ContentError(file.path(), "needs English and Chinese (.zh) markers");
    }
    return f;
}

std::string Fitness::withoutHarmless(std::string text, const std::vector<std::string>& harmless) const {
    for (const auto& phrase : harmless) {
        std::string out;
        size_t from = 0;
        for (size_t at = 0; at + phrase.size() <= text.size();) {
            if (!phrase.empty() && sameAt(text, at, phrase, false)) {
                out.append(text, from, at - from).push_back(' ');
                at += phrase.size();
                from = at;
            } else {
                ++at;
            }
        }
        out.append(text, from, std::string::npos);
        text.swap(out);
    }
    return text;
}

std::string Fitness::unfitMarker(const std::string& sense) const {
    const std::string text = withoutHarmless(sense, harmless_);
    for (const auto& marker : english_) {
        if (mentions(text, marker)) {
            return marker;
        }
    }
    return {};
}

std::string Fitness::unfitChineseMarker(std::string_view text) const {
    const std::string cleaned = withoutHarmless(std::string(text), harmlessChinese_);
    for (const auto& marker : chinese_) {
        if (cleaned.find(marker) != std::string::npos) {
            return marker;
        }
    }
    return {};
}

bool Fitness::mentionsWord(std::string_view text, std::string_view marker) {
    return mentions(text, marker);
}

std::vector<const std::string*> Fitness::tellingSenses(const std::vector<std::string>& senses) {
    const bool onlyNonStandard = std::all_of(senses.begin(), senses.end(), nonStandardSense);
    std::vector<const std::string*> out;
    for (const auto& sense : senses) {
        if (onlyNonStandard || !nonStandardSense(sense)) out.push_back(&sense);
    }
    return out;
}

bool Fitness::nonStandardSense(const std::string& sense) {
    return std::any_of(std::begin(kNonStandard), std::end(kNonStandard),
                       [&](const char* marker) { return mentions(sense, marker); });
}

} // namespace content
