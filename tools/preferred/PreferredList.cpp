/*
 * Merges the catalogue's characters and the numbered characters of the standard into one ranked
 * list. The catalogue's come first, in the order the walk meets them, and the standard's are
 * appended behind, so a character in both keeps its catalogue place. A set beside each list drops
 * repeats without disturbing the order.
 */
#include "tools/preferred/PreferredList.h"

#include "catalogue/Walk.h"
#include "tools/contentlib/ContentError.h"
#include "tools/contentlib/Utf8.h"

#include <map>
#include <set>

namespace content {

std::vector<std::string> PreferredList::catalogueCharacters(const FlatPlist& books, const std::string& cataloguePath) {
    std::set<std::string> seen;
    std::vector<std::string> out;
    catalogue::Walk walk;
    walk.position = [&](const catalogue::TablePosition& p) {
        const std::string key = p.entryKey(catalogue::Field::Character);
        const std::string character = books.text(key);
        if (Utf8::length(character) != 1) throw ContentError(cataloguePath, key + " is not one character");
        if (seen.insert(character).second) out.push_back(character);
    };
    catalogue::forEachPosition(books, catalogue::BookRange::whilePresent(), walk);
    return out;
}

std::vector<std::string> PreferredList::build(const FlatPlist& catalogue, const std::string& cataloguePath,
                                              const Unihan& unihan) {
    std::vector<std::string> out = catalogueCharacters(catalogue, cataloguePath);
    std::set<std::string> seen(out.begin(), out.end());
    // Keyed by the standard's number, so the loop below runs in that order however all() is
    // ordered. When two code points carry one number, emplace keeps the first it meets.
    std::map<int, char32_t> standard;
    for (const auto& [codePoint, info] : unihan.all())
        if (info.standardIndex > 0 && info.standardIndex <= kFirstLevel)
            standard.emplace(info.standardIndex, codePoint);
    for (const auto& [number, codePoint] : standard) {
        const std::string character = Utf8::encode(codePoint);
        if (seen.insert(character).second) out.push_back(character);
    }
    return out;
}

std::string PreferredList::text(const std::vector<std::string>& characters) {
    std::string out;
    for (const std::string& character : characters) out += character + "\n";
    return out;
}

} // namespace content
