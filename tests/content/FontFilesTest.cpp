// Font files: one face out of a collection, and the characters a font maps.

#include "tools/contentlib/ContentError.h"
#include "tools/fonts/FontCharacters.h"
#include "tools/fonts/TrueTypeCollection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

void put16(std::string& d, uint16_t v) {
    d += static_cast<char>(v >> 8);
    d += static_cast<char>(v);
}

void put32(std::string& d, uint32_t v) {
    put16(d, static_cast<uint16_t>(v >> 16));
    put16(d, static_cast<uint16_t>(v));
}

// A font of one cmap table (format 4, one segment per code point), enough
// for the cmap reader and the collection splitter.
std::string tinyFont(const std::vector<uint16_t>& cps) {
    std::string cmap;
    put16(cmap, 0);
    put16(cmap, 1);
    put16(cmap, 3);
    put16(cmap, 1);
    put32(cmap, 12);
    const uint16_t segments = static_cast<uint16_t>(cps.size() + 1);
    std::string sub;
    put16(sub, 4);
    put16(sub, 0); // length, not read
    put16(sub, 0);
    put16(sub, static_cast<uint16_t>(segments * 2));
    put16(sub, 0);
    put16(sub, 0);
    put16(sub, 0);
    for (uint16_t c : cps) put16(sub, c); // ends
    put16(sub, 0xFFFF);
    put16(sub, 0);                        // reserved
    for (uint16_t c : cps) put16(sub, c); // starts
    put16(sub, 0xFFFF);
    for (size_t i = 0; i < cps.size(); ++i) put16(sub, static_cast<uint16_t>(i + 1 - cps[i])); // glyph i+1
    put16(sub, 1);
    for (size_t i = 0; i <= cps.size(); ++i) put16(sub, 0);
    cmap += sub;
    std::string font;
    put32(font, 0x00010000);
    put16(font, 1);
    put16(font, 16);
    put16(font, 0);
    put16(font, 0);
    put32(font, 0x636D6170);
    put32(font, 0);
    put32(font, 28);
    put32(font, static_cast<uint32_t>(cmap.size()));
    return font + cmap;
}

// A collection of the given fonts; table offsets are rebased onto the file.
std::string collection(const std::vector<std::string>& fonts) {
    std::string out = "ttcf";
    put32(out, 0x00010000);
    put32(out, static_cast<uint32_t>(fonts.size()));
    size_t at = 12 + 4 * fonts.size();
    std::vector<size_t> starts;
    for (const auto& f : fonts) {
        starts.push_back(at);
        put32(out, static_cast<uint32_t>(at));
        at += f.size();
    }
    for (size_t i = 0; i < fonts.size(); ++i) {
        std::string f = fonts[i];
        const uint32_t rebased = 28 + static_cast<uint32_t>(starts[i]);
        f[20] = static_cast<char>(rebased >> 24);
        f[21] = static_cast<char>(rebased >> 16);
        f[22] = static_cast<char>(rebased >> 8);
        f[23] = static_cast<char>(rebased);
        out += f;
    }
    return out;
}

TEST(FontCharacters, ReadsTheMappedCodePoints) {
    const content::FontCharacters font(tinyFont({'a', 0x01DC /* ǜ */, 0x4E00}), "t.ttf");
    EXPECT_TRUE(font.has('a'));
    EXPECT_TRUE(font.has(0x01DC));
    EXPECT_TRUE(font.has(0x4E00));
    EXPECT_FALSE(font.has('b'));
    EXPECT_EQ(font.size(), 3u);
    EXPECT_THROW(content::FontCharacters(tinyFont({'a'}).substr(0, 30), "t.ttf"), content::ContentError);
}

// A TrueType-outline font: cmap, head, loca (short) and glyf; glyph i+1 is
// drawn for cps[i] except the one at `blank`, which has no outline.
std::string outlineFont(const std::vector<uint16_t>& cps, size_t blank) {
    const std::string base = tinyFont(cps);
    const std::string cmap = base.substr(28);
    std::string head(54, '\0'); // indexToLocFormat (offset 50) = 0: short offsets
    std::string loca;
    std::string glyf;
    put16(loca, 0);
    put16(glyf, 0); // glyph 0 (.notdef): 4 bytes
    put16(glyf, 0);
    put16(loca, static_cast<uint16_t>(glyf.size() / 2));
    for (size_t i = 0; i < cps.size(); ++i) {
        if (i != blank) {
            put32(glyf, 0x00010000);
        }
        put16(loca, static_cast<uint16_t>(glyf.size() / 2));
    }
    const std::vector<std::pair<uint32_t, std::string>> tables = {
        {0x636D6170, cmap}, {0x676C7966, glyf}, {0x68656164, head}, {0x6C6F6361, loca}};
    std::string font;
    put32(font, 0x00010000);
    put16(font, static_cast<uint16_t>(tables.size()));
    put16(font, 0);
    put16(font, 0);
    put16(font, 0);
    size_t at = 12 + 16 * tables.size();
    std::string body;
    for (const auto& [tag, data] : tables) {
        put32(font, tag);
        put32(font, 0);
        put32(font, static_cast<uint32_t>(at + body.size()));
        put32(font, static_cast<uint32_t>(data.size()));
        body += data;
        body.resize((body.size() + 3) & ~size_t(3), '\0');
    }
    return font + body;
}

TEST(FontCharacters, ABlankGlyphDoesNotCount) {
    const content::FontCharacters font(outlineFont({'a', 0x01CE /* ǎ */, 0x4E00, ' '}, 1), "t.ttf");
    EXPECT_TRUE(font.has('a'));
    EXPECT_FALSE(font.has(0x01CE));
    EXPECT_TRUE(font.has(0x4E00));
    EXPECT_TRUE(font.has(' ')); // blank by design
}

TEST(TrueTypeCollection, ExtractsOneFaceAsAStandaloneFont) {
    const std::string first = tinyFont({'a'});
    const std::string second = tinyFont({0x4E00, 0x4E8C});
    const std::string ttc = collection({first, second});
    EXPECT_EQ(content::TrueTypeCollection::faces(ttc, "c.ttc"), 2u);

    const std::string face = content::TrueTypeCollection::extract(ttc, 1, "c.ttc");
    const content::FontCharacters font(face, "face.ttf");
    EXPECT_TRUE(font.has(0x4E8C));
    EXPECT_FALSE(font.has('a'));
    EXPECT_EQ(face.substr(0, 4), std::string("\0\1\0\0", 4));

    // A single font passes through; a face that is not there is an error.
    EXPECT_EQ(content::TrueTypeCollection::extract(first, 0, "a.ttf").size() % 4, 0u);
    EXPECT_THROW(content::TrueTypeCollection::extract(ttc, 2, "c.ttc"), content::ContentError);
    EXPECT_THROW(content::TrueTypeCollection::extract("<html>", 0, "x.ttf"), content::ContentError);
    EXPECT_THROW(content::TrueTypeCollection::extract(ttc.substr(0, 40), 1, "c.ttc"), content::ContentError);
}

} // namespace
