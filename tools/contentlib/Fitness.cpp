#include "tools/contentlib/Fitness.h"

#include "tools/contentlib/ContentError.h"

#include <algorithm>

namespace content {
namespace {

std::vector<std::string> splitMarkers(std::string_view value) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start <= value.size()) {
        const size_t end = std::min(value.find(';', start), value.size());
        const std::string_view item = TextFile::trim(value.substr(start, end - start));
        if (!item.empty()) {
            out.emplace_back(item);
        }
        start = end + 1;
    }
    return out;
}

bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// marker at the start of a word of text ("war" in "warship", not in "awkward").
bool mentions(const std::string& text, const std::string& marker) {
    for (size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + 1)) {
        if (at == 0 || !isLetter(text[at - 1]) || !isLetter(marker.front())) {
            return true;
        }
    }
    return false;
}

// A vulgar sense is not among them: it is how the word is really used
// (舔屁股 is no word about licking).
constexpr const char* kNonStandard[] = {
    "(slang)",    "slang",         "abbr. for",  "abbr. of",    "variant of", "old variant", "(Tw)",
    "(old)",      "(archaic)",     "archaic",    "(dialect)",   "dialect",    "Cantonese",   "(Internet",
    "(neologism", "erhua variant", "(literary)", "(classical)", "euphemism",
};

} // namespace

Fitness::Fitness(std::vector<std::string> english, std::vector<std::string> chinese, std::vector<std::string> harmless)
    : english_(std::move(english)), chinese_(std::move(chinese)), harmless_(std::move(harmless)) {}

Fitness Fitness::parse(const TextFile& file) {
    Fitness f;
    TextFile::forEachLine(file.text(), 1, [&](std::string_view raw, size_t line) {
        const std::string_view text = TextFile::trim(raw.substr(0, raw.find('#')));
        if (text.empty()) {
            return;
        }
        const size_t eq = text.find('=');
        if (eq == std::string_view::npos) {
            throw ContentError(file.path(), line, "expected topic = marker; marker");
        }
        const std::string topic(TextFile::trim(text.substr(0, eq)));
        auto markers = splitMarkers(text.substr(eq + 1));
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
        for (size_t at = text.find(phrase); at != std::string::npos; at = text.find(phrase, from)) {
            out.append(text, from, at - from).push_back(' ');
            from = at + phrase.size();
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

bool Fitness::nonStandardSense(const std::string& sense) {
    return std::any_of(std::begin(kNonStandard), std::end(kNonStandard),
                       [&](const char* marker) { return mentions(sense, marker); });
}

} // namespace content
