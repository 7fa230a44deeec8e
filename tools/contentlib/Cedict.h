#pragma once
// CC-CEDICT entries ("trad simp [pin1 yin1] /sense/sense/"), indexed by the
// simplified headword and by the characters of multi-character words.

#include "tools/contentlib/TextFile.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace content {

struct CedictEntry {
    std::string simplified;
    std::vector<std::string> characters; ///< the headword split into characters
    std::vector<std::string> syllables;  ///< numbered, lower case, "v" for ü
    std::vector<std::string> senses;
    bool properNoun = false; ///< pinyin starts with a capital
};

class Cedict {
public:
    /// Parses the dictionary text (comment lines start with '#'); line numbers
    /// count from firstLine. Throws ContentError naming the file and line for
    /// a line without the bracketed pinyin or the slash-delimited senses.
    void parse(std::string_view text, const std::string& file, size_t firstLine);

    /// Every entry, in file order.
    const std::vector<CedictEntry>& entries() const { return entries_; }
    /// Indices of the entries whose simplified headword is word.
    const std::vector<size_t>& entriesFor(const std::string& word) const;
    /// Indices of the multi-character entries containing character, where the
    /// headword and its pinyin line up one syllable per character.
    const std::vector<size_t>& wordsContaining(const std::string& character) const;

private:
    std::vector<CedictEntry> entries_;
    std::unordered_map<std::string, std::vector<size_t>> byWord_;
    std::unordered_map<std::string, std::vector<size_t>> byCharacter_;
};

} // namespace content
