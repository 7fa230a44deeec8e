#pragma once
// The characters of an earlier edition of the catalogue, by position, so
// records stored by position under that edition can be re-filed onto the
// current one. The package keeps one table per edition
// ("editions/edition-N-keys.txt") and the current edition's number
// ("editions/edition.txt"); a package without that file is edition 1.
//
// The table is text, one lesson a line, blank lines and "#" lines ignored:
//   BOOK TAG LESSON CHARACTERS
// e.g. "1 szb 3 天地人" gives b1_szb_cn_3_1 = 天, b1_szb_cn_3_2 = 地, ...

#include <map>
#include <optional>
#include <string>

namespace catalogue {

class EditionTable {
public:
    /// The package file holding the current edition's number.
    static constexpr const char* kCurrentEditionFile = "editions/edition.txt";
    /// The package file of edition `edition`'s table.
    static std::string fileName(int edition);
    /// The edition number in the text of kCurrentEditionFile; nothing when it
    /// is not one positive decimal number (surrounding whitespace allowed).
    static std::optional<int> parseEditionNumber(const std::string& text);

    /// Reads a table; nothing, and `error` naming the line, when a line is malformed.
    static std::optional<EditionTable> parse(const std::string& text, std::string& error);

    /// The character at the position; empty when the edition had none there.
    std::string character(int book, int type, int catalog, int font) const;
    /// How many positions the table holds.
    std::size_t size() const { return characters_.size(); }

private:
    /// Keyed by the catalogue's own character key ("b1_szb_cn_3_12").
    std::map<std::string, std::string> characters_;
};

} // namespace catalogue
