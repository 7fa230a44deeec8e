/*
 * Reads a bundle's JSON literals into two maps, from character to structure name and from
 * character to radical. parse first collects the letter names and the lists per radical, in
 * whichever order the bundle has them, and resolves the letters only when both are there. The
 * lookups return copies, with an empty string for an unknown character.
 */
#include "tools/contentlib/Structures.h"

#include "tools/contentlib/ContentError.h"
#include "tools/contentlib/Utf8.h"

#include <nlohmann/json.hpp>

namespace content {

Structures Structures::parse(const TextFile& bundle) {
    const auto tables = bundle.jsonParseLiterals();
    Structures out;
    std::map<std::string, std::string> names; // letter -> structure name
    nlohmann::json byRadical;
    try {
        for (const auto& table : tables) {
            auto doc = nlohmann::json::parse(table);
            if (doc.is_object() && doc.contains("a") && doc["a"].is_string()) {
                for (const auto& [letter, name] : doc.items()) {
                    // A value that is not a string makes get throw, which the handler below
                    // reports as a malformed table.
                    names[letter] = name.get<std::string>();
                }
            } else if (doc.is_object() && doc.contains("*")) {
                byRadical = std::move(doc);
            }
        }
    } catch (const nlohmann::json::exception& e) {
        throw ContentError(bundle.path(), std::string("malformed structure table: ") + e.what());
    }
    // byRadical stays null when no table matched, and a null value has size 0, so a missing table
    // is caught here too.
    if (names.size() < 6 || byRadical.size() < 100) {
        throw ContentError(bundle.path(), "no structure tables found (not cnchar-radical's bundle?)");
    }
    // "口": "3:呤a古b…" — the radical's strokes, then each character and its
    // structure letter; "*" lists the radicals themselves ("一c1乙c1…").
    for (const auto& [radical, list] : byRadical.items()) {
        if (!list.is_string()) {
            continue;
        }
        const auto chars = Utf8::characters(list.get<std::string>());
        // Looks at every neighbouring pair instead of stepping by two, so the "3:" prefix needs no
        // parsing: in "3:呤a古b" only 呤a and 古b pass both tests.
        for (size_t i = 0; i + 1 < chars.size(); ++i) {
            const auto name = names.find(chars[i + 1]);
            const bool han = chars[i].size() >= 3;
            if (han && name != names.end()) {
                // emplace keeps the first entry. Keys are visited in sorted order, so "*" comes
                // before the Han radicals and its structures take precedence.
                out.structure_.emplace(chars[i], name->second);
                if (radical != "*") {
                    out.radical_.emplace(chars[i], radical);
                }
            }
        }
    }
    return out;
}

std::string Structures::of(const std::string& character) const {
    const auto it = structure_.find(character);
    return it == structure_.end() ? std::string() : it->second;
}

std::string Structures::radicalOf(const std::string& character) const {
    const auto it = radical_.find(character);
    return it == radical_.end() ? std::string() : it->second;
}

} // namespace content
