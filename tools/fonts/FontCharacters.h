#pragma once
// Which characters a font file can draw, from its cmap table (formats 4 and
// 12), so the package check can prove that the pinyin font has tone-marked
// vowels and the brush font every catalogue character. In a TrueType-outline
// font a character mapped to an empty glyph counts as missing: some CJK
// fonts map ǎ and ǜ to blank glyphs.

#include <string>
#include <unordered_map>
#include <unordered_set>

namespace content {

class FontCharacters {
public:
    /// Reads the Unicode cmap of a single font (not a collection). Throws
    /// ContentError naming `file` when there is none or it is malformed.
    FontCharacters(const std::string& data, const std::string& file);

    /// True when the font maps cp to a glyph.
    bool has(char32_t cp) const { return mapped_.count(cp) != 0; }
    /// Number of mapped code points.
    size_t size() const { return mapped_.size(); }

private:
    void readFormat4(const std::string& d, size_t at, const std::string& file);
    void readFormat12(const std::string& d, size_t at, const std::string& file);
    void dropEmptyGlyphs(const std::string& d, size_t head, size_t loca, size_t locaLength, const std::string& file);

    std::unordered_map<char32_t, uint32_t> glyphs_; ///< code point -> glyph index
    std::unordered_set<char32_t> mapped_;
};

} // namespace content
