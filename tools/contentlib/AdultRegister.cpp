/*
 * Pools register markers into an English and a Chinese list and tests words and dictionary senses
 * against them. parse fills the lists from a file, and wordMarker combines the narrower lookups:
 * first the character itself, then the Chinese text of the word, then its senses. Lookups return
 * the first marker that matches, so the order of the file decides which one is reported.
 */
#include "tools/contentlib/AdultRegister.h"

#include "tools/contentlib/ContentError.h"
#include "tools/contentlib/Fitness.h"

#include <algorithm>

namespace content {
AdultRegister::AdultRegister(std::vector<std::string> english, std::vector<std::string> chinese)
    : english_(std::move(english)), chinese_(std::move(chinese)) {}

AdultRegister AdultRegister::parse(const TextFile& file) {
    AdultRegister r;
    file.forEachSetting(
        "expected register = marker; marker", [&](std::string_view key, std::string_view value, size_t line) {
            const std::string name(key);
            const auto markers = TextFile::splitList(value, ';');
            if (name.empty() || markers.empty()) {
                throw ContentError(file.path(), line, "a register needs a name and at least one marker");
            }
            // The name must have something before the suffix: "court.zh" is Chinese, but ".zh"
            // alone counts as English. Only the language is kept; the register's name is not
            // stored with its markers.
            const bool chinese = name.size() > 3 && name.compare(name.size() - 3, 3, ".zh") == 0;
            auto& into = chinese ? r.chinese_ : r.english_;
            into.insert(into.end(), markers.begin(), markers.end());
        });
    if (r.english_.empty() || r.chinese_.empty()) {
        throw ContentError(file.path(), "needs English and Chinese (.zh) markers");
    }
    return r;
}

std::string AdultRegister::chineseMarker(std::string_view word, std::string_view character) const {
    for (const auto& marker : chinese_) {
        // Only a marker equal to the whole character is skipped; a longer marker that contains the
        // character still counts.
        if (marker != character && word.find(marker) != std::string_view::npos) {
            return marker;
        }
    }
    return {};
}

std::string AdultRegister::senseMarker(std::string_view sense) const {
    for (const auto& marker : english_) {
        if (Fitness::mentionsWord(sense, marker)) {
            return marker;
        }
    }
    return {};
}

std::string AdultRegister::wordMarker(std::string_view word, std::string_view character,
                                      const std::vector<const std::string*>& senses) const {
    // This comes first, so a character that is a marker yields nothing even when its word holds
    // another marker or a sense would match.
    if (marksCharacter(character)) return {};
    std::string marker = chineseMarker(word, character);
    // Senses are tried only while no marker has been found, so a Chinese marker outranks them. The
    // pointers are dereferenced unchecked and must not be null.
    for (auto sense = senses.begin(); marker.empty() && sense != senses.end(); ++sense) {
        marker = senseMarker(**sense);
    }
    return marker;
}

bool AdultRegister::marksCharacter(std::string_view character) const {
    return std::find(chinese_.begin(), chinese_.end(), character) != chinese_.end();
}

} // namespace content
