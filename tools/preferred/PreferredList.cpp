/*
 * Builds an ordered list of characters without repeats from two sources. catalogueCharacters walks
 * the books' tables through addTable, which shares one seen set across all of them, so a character
 * keeps the place of its first appearance. build then appends the standard's first level in
 * numeric order, skipping what the catalogue already gave, and text turns the result into lines.
 */
#include "tools/preferred/PreferredList.h"

#include "tools/contentlib/ContentError.h"
#include "tools/contentlib/Utf8.h"

#include <map>
#include <set>

namespace content {
namespace {

// Lessons and positions count from 1, and the keys are composed from the prefix: with b1_szb,
// lesson 3 and position 12 the character is read from b1_szb_cn_3_12.
void addTable(const FlatPlist& catalogue, const std::string& source, const std::string& prefix,
              std::set<std::string>& seen, std::vector<std::string>& out) {
    const long long lessons = catalogue.integer(prefix + "_catalog_num");
    for (long long lesson = 1; lesson <= lessons; ++lesson) {
        const long long count = catalogue.integer(prefix + "_catalog_" + std::to_string(lesson) + "_num");
        for (long long at = 1; at <= count; ++at) {
            const std::string key = prefix + "_cn_" + std::to_string(lesson) + "_" + std::to_string(at);
            const std::string character = catalogue.text(key);
            if (Utf8::length(character) != 1) throw ContentError(source, key + " is not one character");
            if (seen.insert(character).second) out.push_back(character);
        }
    }
}

} // namespace

std::vector<std::string> PreferredList::catalogueCharacters(const FlatPlist& catalogue,
                                                            const std::string& cataloguePath) {
    std::set<std::string> seen;
    std::vector<std::string> out;
    // Books are numbered without gaps as far as this loop is concerned: the first number lacking a
    // _szb table ends it.
    for (int book = 1; catalogue.has("b" + std::to_string(book) + "_szb_catalog_num"); ++book) {
        addTable(catalogue, cataloguePath, "b" + std::to_string(book) + "_szb", seen, out);
        addTable(catalogue, cataloguePath, "b" + std::to_string(book) + "_xzb", seen, out);
    }
    return out;
}

std::vector<std::string> PreferredList::build(const FlatPlist& catalogue, const std::string& cataloguePath,
                                              const Unihan& unihan) {
    std::vector<std::string> out = catalogueCharacters(catalogue, cataloguePath);
    std::set<std::string> seen(out.begin(), out.end());
    // The map puts the characters in order of their number, whatever order unihan.all() yields. If
    // two code points carry the same number, emplace keeps the first one met.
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
