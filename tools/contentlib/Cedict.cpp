/*
 * Parses dictionary lines into entries and builds two indexes over them, by headword and by
 * character. Both store positions in entries_ rather than pointers, which would dangle as the
 * vector grows. parse appends, so further calls add to the same dictionary and keep earlier
 * positions valid.
 */
#include "tools/contentlib/Cedict.h"

#include "tools/contentlib/ContentError.h"
#include "tools/contentlib/Pinyin.h"
#include "tools/contentlib/Utf8.h"

#include <algorithm>

namespace content {

void Cedict::parse(std::string_view text, const std::string& file, size_t firstLine) {
    TextFile::forEachLine(text, firstLine, [&](std::string_view line, size_t number) {
        if (line.empty() || line.front() == '#') {
            return;
        }
        const size_t space1 = line.find(' ');
        // Each position is searched for from an earlier one, and a miss is passed on as npos, so
        // the single test below covers every missing delimiter.
        const size_t space2 = space1 == line.npos ? line.npos : line.find(' ', space1 + 1);
        const size_t open = line.find('[');
        const size_t close = open == line.npos ? line.npos : line.find(']', open);
        const size_t slash = close == line.npos ? line.npos : line.find('/', close);
        // The bracket must directly follow the second space, which rules out headwords with spaces
        // in them.
        if (space2 == line.npos || open != space2 + 1 || close == line.npos || slash == line.npos ||
            line.back() != '/') {
            throw ContentError(file, number, "expected: traditional simplified [pinyin] /sense/");
        }
        CedictEntry entry;
        entry.simplified = std::string(line.substr(space1 + 1, space2 - space1 - 1));
        entry.characters = Utf8::characters(entry.simplified);
        if (entry.characters.empty()) {
            throw ContentError(file, number, "headword is not UTF-8");
        }
        const std::string_view pinyin = line.substr(open + 1, close - open - 1);
        // Read from the raw pinyin, before the syllables are normalised, because the capital
        // letter is the only sign of a proper noun.
        entry.properNoun = !pinyin.empty() && pinyin.front() >= 'A' && pinyin.front() <= 'Z';
        size_t start = 0;
        while (start < pinyin.size()) {
            const size_t end = std::min(pinyin.find(' ', start), pinyin.size());
            // Doubled spaces give empty pieces, which are dropped so that they don't upset the
            // syllable count compared below.
            if (end > start) {
                entry.syllables.push_back(Pinyin::normaliseNumbered(pinyin.substr(start, end - start)));
            }
            start = end + 1;
        }
        // Cuts off the outer slashes: "/day/sun/" becomes "day/sun". The loop then takes "day" at
        // 0 to 3 and "sun" at 4 to 7, and stops when start reaches 8.
        std::string_view senses = line.substr(slash + 1, line.size() - slash - 2);
        start = 0;
        while (start <= senses.size()) {
            const size_t end = std::min(senses.find('/', start), senses.size());
            if (end > start) {
                entry.senses.emplace_back(senses.substr(start, end - start));
            }
            start = end + 1;
        }
        // Taken before the push_back at the end, so it is the position this entry will get.
        const size_t index = entries_.size();
        byWord_[entry.simplified].push_back(index);
        // Other entries stay reachable through entriesFor, but without one syllable per character
        // a character's reading can't be picked out by its position.
        if (entry.characters.size() > 1 && entry.characters.size() == entry.syllables.size()) {
            std::vector<std::string> seen;
            for (const auto& c : entry.characters) {
                // A word that repeats a character, such as 天天, is listed once under it.
                if (std::find(seen.begin(), seen.end(), c) == seen.end()) {
                    byCharacter_[c].push_back(index);
                    seen.push_back(c);
                }
            }
        }
        entries_.push_back(std::move(entry));
    });
}

const std::vector<size_t>& Cedict::entriesFor(const std::string& word) const {
    // A shared empty list lets an unknown word return a reference without adding a key to the map.
    static const std::vector<size_t> kNone;
    const auto it = byWord_.find(word);
    return it == byWord_.end() ? kNone : it->second;
}

const std::vector<size_t>& Cedict::wordsContaining(const std::string& character) const {
    static const std::vector<size_t> kNone;
    const auto it = byCharacter_.find(character);
    return it == byCharacter_.end() ? kNone : it->second;
}

} // namespace content
