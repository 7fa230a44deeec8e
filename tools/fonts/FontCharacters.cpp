/*
 * Works out which characters a font has a visible glyph for, reading the big-endian tables
 * straight from the file's bytes. The constructor finds the tables, chooses one Unicode cmap
 * subtable and has the reader for its format fill glyphs_ with the glyph of each code point.
 * mapped_ starts with the same code points and then loses those whose glyph is empty, so glyphs_
 * may hold more characters than mapped_. Table reads go through u16 and u32, which throw when a
 * field runs past the end of the data.
 */
#include "tools/fonts/FontCharacters.h"

#include "tools/contentlib/ContentError.h"

namespace content {
namespace {

uint32_t u32(const std::string& d, size_t at, const std::string& file) {
    if (at + 4 > d.size()) {
        throw ContentError(file, "truncated font data");
    }
    // Each byte is made unsigned first; a plain char of 0x80 or more may be negative and would
    // fill the upper bits with ones.
    return (uint32_t(uint8_t(d[at])) << 24) | (uint32_t(uint8_t(d[at + 1])) << 16) |
           (uint32_t(uint8_t(d[at + 2])) << 8) | uint32_t(uint8_t(d[at + 3]));
}

uint16_t u16(const std::string& d, size_t at, const std::string& file) {
    if (at + 2 > d.size()) {
        throw ContentError(file, "truncated font data");
    }
    return static_cast<uint16_t>((uint8_t(d[at]) << 8) | uint8_t(d[at + 1]));
}

} // namespace

FontCharacters::FontCharacters(const std::string& data, const std::string& file) {
    const uint16_t tables = u16(data, 4, file);
    size_t cmap = 0;
    size_t head = 0;
    size_t loca = 0;
    size_t locaLength = 0;
    bool glyf = false;
    for (uint16_t t = 0; t < tables; ++t) {
        // The directory follows a 12-byte header in records of 16 bytes: tag, checksum, offset,
        // length. Record 2 thus starts at byte 44.
        const size_t rec = 12 + 16 * size_t(t);
        const uint32_t tag = u32(data, rec, file);
        const size_t offset = u32(data, rec + 8, file);
        if (tag == 0x636D6170u /* cmap */) {
            cmap = offset;
        } else if (tag == 0x68656164u /* head */) {
            head = offset;
        } else if (tag == 0x6C6F6361u /* loca */) {
            loca = offset;
            locaLength = u32(data, rec + 12, file);
        } else if (tag == 0x676C7966u /* glyf */) {
            glyf = true;
        }
    }
    if (cmap == 0) {
        throw ContentError(file, "no cmap table: not a usable font");
    }
    const uint16_t subtables = u16(data, cmap + 2, file);
    size_t best = 0;
    uint16_t bestFormat = 0;
    for (uint16_t s = 0; s < subtables; ++s) {
        const size_t rec = cmap + 4 + 8 * size_t(s);
        const uint16_t platform = u16(data, rec, file);
        const uint16_t encoding = u16(data, rec + 2, file);
        // Subtable offsets count from the start of the cmap table, not of the file.
        const size_t at = cmap + u32(data, rec + 4, file);
        const uint16_t format = u16(data, at, file);
        const bool unicode = platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10));
        // Format 12 is preferred because format 4 holds only 16-bit code points. A format 12
        // subtable replaces an earlier format 4, but not the other way round.
        if (unicode && (format == 12 || (format == 4 && bestFormat != 12))) {
            best = at;
            bestFormat = format;
        }
    }
    if (bestFormat == 12) {
        readFormat12(data, best, file);
    } else if (bestFormat == 4) {
        readFormat4(data, best, file);
    } else {
        throw ContentError(file, "no Unicode cmap of format 4 or 12");
    }
    for (const auto& [cp, glyph] : glyphs_) {
        mapped_.insert(cp);
    }
    // Fonts with another kind of outline have no glyf table; for them every mapped character is
    // kept.
    if (glyf && head != 0 && loca != 0) {
        dropEmptyGlyphs(data, head, loca, locaLength, file);
    }
}

void FontCharacters::dropEmptyGlyphs(const std::string& d, size_t head, size_t loca, size_t locaLength,
                                     const std::string& file) {
    // Short loca tables store offsets halved in 16 bits, which is why offsetOf doubles them.
    const bool longOffsets = u16(d, head + 50, file) != 0;
    const size_t entries = locaLength / (longOffsets ? 4 : 2);
    auto offsetOf = [&](uint32_t glyph) -> uint32_t {
        return longOffsets ? u32(d, loca + 4 * size_t(glyph), file) : 2u * u16(d, loca + 2 * size_t(glyph), file);
    };
    for (const auto& [cp, glyph] : glyphs_) {
        const bool blankByDesign = cp == 0x20 || cp == 0xA0 || cp == 0x3000 || (cp >= 0x2000 && cp <= 0x200B);
        if (blankByDesign) {
            continue;
        }
        // A glyph's data runs from its own offset to the next one, so equal offsets mean no
        // outline. The last entry only marks an end: with 4 entries, glyph 2 is the last that can
        // be measured.
        if (glyph + 1 >= entries || offsetOf(glyph + 1) <= offsetOf(glyph)) {
            mapped_.erase(cp);
        }
    }
}

void FontCharacters::readFormat4(const std::string& d, size_t at, const std::string& file) {
    const size_t segments = u16(d, at + 6, file) / 2;
    const size_t ends = at + 14;
    // The extra 2 steps over a padding field between the end codes and the start codes.
    const size_t starts = ends + 2 * segments + 2;
    const size_t deltas = starts + 2 * segments;
    const size_t offsets = deltas + 2 * segments;
    for (size_t s = 0; s < segments; ++s) {
        const uint16_t end = u16(d, ends + 2 * s, file);
        const uint16_t start = u16(d, starts + 2 * s, file);
        const uint16_t delta = u16(d, deltas + 2 * s, file);
        const uint16_t rangeOffset = u16(d, offsets + 2 * s, file);
        // 0xFFFF belongs to the segment that closes the table and is not a character.
        for (uint32_t c = start; c <= end && c != 0xFFFF; ++c) {
            uint16_t glyph = 0;
            if (rangeOffset == 0) {
                // The sum wraps at 16 bits on purpose, which lets delta act as a negative number:
                // 0x41 with delta 0xFFC2 gives glyph 3.
                glyph = static_cast<uint16_t>(c + delta);
            } else {
                // rangeOffset counts bytes from its own slot in the offsets array. For segment 2,
                // rangeOffset 8 and the fourth character, the glyph is read at offsets + 4 + 8 +
                // 6.
                const size_t g = offsets + 2 * s + rangeOffset + 2 * (c - start);
                glyph = u16(d, g, file);
                // Zero means a missing glyph and must stay zero; adding delta would turn it into
                // some other glyph.
                if (glyph != 0) {
                    glyph = static_cast<uint16_t>(glyph + delta);
                }
            }
            if (glyph != 0) {
                glyphs_[c] = glyph;
            }
        }
    }
}

void FontCharacters::readFormat12(const std::string& d, size_t at, const std::string& file) {
    const uint32_t groups = u32(d, at + 12, file);
    for (uint32_t g = 0; g < groups; ++g) {
        const size_t rec = at + 16 + 12 * size_t(g);
        const uint32_t start = u32(d, rec, file);
        const uint32_t end = u32(d, rec + 4, file);
        const uint32_t glyph = u32(d, rec + 8, file);
        // The upper bound also keeps the loop below finite, since c could never pass an end of
        // 0xFFFFFFFF.
        if (end < start || end > 0x10FFFF) {
            throw ContentError(file, "malformed cmap group");
        }
        for (uint32_t c = start; c <= end; ++c) {
            // Glyph numbers rise with the code points: a group starting at 0x4E00 with glyph 100
            // gives 0x4E02 glyph 102. Glyph 0 is again left out as missing.
            if (glyph + (c - start) != 0) {
                glyphs_[c] = glyph + (c - start);
            }
        }
    }
}

} // namespace content
