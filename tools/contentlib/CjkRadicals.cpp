/*
 * Reads a table of radical numbers and turns a radical-stroke value into the character for its
 * radical. The constructor does all the parsing and throws on a malformed or short table, so a
 * constructed object has at least 214 radicals. radicalFor then needs just one map lookup.
 */
#include "tools/contentlib/CjkRadicals.h"

#include "tools/contentlib/ContentError.h"
#include "tools/contentlib/TextFile.h"
#include "tools/contentlib/Utf8.h"

#include <vector>

namespace content {

CjkRadicals::CjkRadicals(const TextFile& file) {
    TextFile::forEachLine(file.text(), 1, [&](std::string_view line, size_t number) {
        // The emptiness test comes first because front() needs at least one character.
        if (TextFile::trim(line).empty() || line.front() == '#') {
            return;
        }
        std::vector<std::string_view> fields;
        size_t start = 0;
        for (;;) {
            // Empty fields are kept, so a line with a blank radical or ideograph still counts
            // three.
            const size_t semi = line.find(';', start);
            fields.push_back(
                TextFile::trim(line.substr(start, semi == std::string_view::npos ? line.npos : semi - start)));
            if (semi == std::string_view::npos) {
                break;
            }
            start = semi + 1;
        }
        if (fields.size() != 3 || fields[0].empty()) {
            throw ContentError(file.path(), number, "expected number; radical; ideograph");
        }
        // Zero stands for no code point. The ideograph is preferred and the radical symbol is the
        // fallback: "1; 2F00; 4E00" stores U+4E00 under "1", not the lookalike U+2F00.
        const char32_t ideograph = fields[2].empty() ? 0 : Utf8::parseCodePoint(fields[2]);
        const char32_t symbol = Utf8::parseCodePoint(fields[1]);
        if (ideograph == 0 && symbol == 0) {
            throw ContentError(file.path(), number, "neither a radical nor an ideograph code point");
        }
        radicals_[std::string(fields[0])] = Utf8::encode(ideograph != 0 ? ideograph : symbol);
    });
    // Counts distinct numbers, since a repeated one overwrites its entry. This catches a table
    // that was cut short but whose lines are all well formed.
    if (radicals_.size() < 214) {
        throw ContentError(file.path(),
                           "only " + std::to_string(radicals_.size()) + " radicals, expected at least 214");
    }
}

std::string CjkRadicals::radicalFor(const std::string& radicalStroke) const {
    // The part before the dot is the key: "85.4" looks up "85". Without a dot, npos makes substr
    // take the whole string, and an unknown number gives an empty result.
    const size_t dot = radicalStroke.find('.');
    const auto it = radicals_.find(radicalStroke.substr(0, dot));
    return it == radicals_.end() ? std::string() : it->second;
}

} // namespace content
