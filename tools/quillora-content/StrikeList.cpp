/*
 * Parses a text list of terms grouped under [topic] lines and finds the first that a text holds.
 * Plain terms are struck anywhere, those marked = only as a whole word, and those marked + are cut
 * out before the search. inWord tries the whole words and then falls back on inText.
 */
#include "tools/quillora-content/StrikeList.h"

#include "common/ReplaceAll.h"
#include "tools/contentlib/ContentError.h"
#include "tools/contentlib/TextFile.h"

#include <sstream>

namespace content {

StrikeList StrikeList::load(const std::string& path) {
    const TextFile file = TextFile::load(path);
    return parse(std::string(file.text()), path);
}

StrikeList StrikeList::parse(const std::string& text, const std::string& source) {
    StrikeList list;
    std::string topic;
    TextFile::forEachLine(text, 1, [&](std::string_view raw, size_t number) {
        const std::string_view line = TextFile::trim(raw);
        if (line.empty() || line[0] == '#') {
            return;
        }
        if (line.front() == '[') {
            // A line shorter than three characters has no room for a name, so [] is refused.
            if (line.back() != ']' || line.size() < 3) {
                throw ContentError(source, number, "a topic is written [topic]");
            }
            topic = std::string(line.substr(1, line.size() - 2));
            return;
        }
        if (topic.empty()) {
            throw ContentError(source, number, "a struck term before any [topic]");
        }
        std::istringstream in{std::string(line)};
        for (std::string token; in >> token;) {
            const char mark = token[0];
            // For example, =war strikes only the word war, +warm allows warm, and war strikes any
            // text containing it.
            const std::string body = (mark == '=' || mark == '+') ? token.substr(1) : token;
            if (body.empty()) {
                throw ContentError(source, number, "\"" + token + "\" marks no word");
            }
            if (mark == '+') {
                list.allowed_.push_back(body);
            } else {
                (mark == '=' ? list.wholeWords_ : list.terms_).push_back({body, topic});
            }
        }
    });
    // Only the plain terms count here, so a list made up of = and + entries is refused too.
    if (list.terms_.empty()) {
        throw ContentError(source, "strikes nothing");
    }
    return list;
}

std::string StrikeList::withoutAllowed(const std::string& text) const {
    std::string out = text;
    // The bar keeps the neighbours apart: with b allowed, abc becomes a|c, so a struck term ac
    // does not appear by joining.
    for (const auto& word : allowed_) out = common::replaceAll(out, word, "|");
    return out;
}

std::optional<StrikeList::Strike> StrikeList::inText(const std::string& text) const {
    const std::string plain = withoutAllowed(text);
    for (const auto& t : terms_) {
        if (plain.find(t.text) != std::string::npos) {
            return Strike{t.text, t.topic};
        }
    }
    return std::nullopt;
}

std::optional<StrikeList::Strike> StrikeList::inWord(const std::string& word) const {
    for (const auto& t : wholeWords_) {
        if (word == t.text) {
            return Strike{t.text, t.topic};
        }
    }
    return inText(word);
}

} // namespace content
