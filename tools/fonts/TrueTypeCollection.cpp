/*
 * Rebuilds one face of a font or collection as a font file of its own. extract asks faces whether
 * the face exists, finds its header, checks each table record against the data, then writes a new
 * directory with the tables packed behind it and fixes the whole-file checksum last. Reads are
 * big-endian and throw past the end of the data; put32 checks nothing, so the buffer must already
 * be long enough.
 */
#include "tools/fonts/TrueTypeCollection.h"

#include "tools/contentlib/ContentError.h"

#include <vector>

namespace content {
namespace {

uint32_t read32(const std::string& d, size_t at, const std::string& file) {
    if (at + 4 > d.size()) {
        throw ContentError(file, "truncated font data");
    }
    // The uint8_t casts matter where char is signed: a byte 0x80 would otherwise widen to
    // 0xFFFFFF80 and overwrite the bits of its neighbours.
    return (uint32_t(uint8_t(d[at])) << 24) | (uint32_t(uint8_t(d[at + 1])) << 16) |
           (uint32_t(uint8_t(d[at + 2])) << 8) | uint32_t(uint8_t(d[at + 3]));
}

uint16_t read16(const std::string& d, size_t at, const std::string& file) {
    if (at + 2 > d.size()) {
        throw ContentError(file, "truncated font data");
    }
    return static_cast<uint16_t>((uint8_t(d[at]) << 8) | uint8_t(d[at + 1]));
}

void put32(std::string& d, size_t at, uint32_t v) {
    d[at] = static_cast<char>(v >> 24);
    d[at + 1] = static_cast<char>(v >> 16);
    d[at + 2] = static_cast<char>(v >> 8);
    d[at + 3] = static_cast<char>(v);
}

bool isSfnt(uint32_t tag) {
    return tag == 0x00010000u || tag == 0x4F54544Fu /* OTTO */ || tag == 0x74727565u /* true */;
}

// Adds up big-endian 32-bit words modulo 2^32, filling a short tail with zeros: the bytes 00 00 00
// 01 02 give 0x00000001 + 0x02000000 = 0x02000001.
uint32_t checksum(const std::string& d) {
    uint32_t sum = 0;
    for (size_t i = 0; i < d.size(); i += 4) {
        uint32_t word = 0;
        for (size_t k = 0; k < 4; ++k) {
            word = (word << 8) | (i + k < d.size() ? uint8_t(d[i + k]) : 0u);
        }
        sum += word;
    }
    return sum;
}

} // namespace

unsigned TrueTypeCollection::faces(const std::string& data, const std::string& file) {
    const uint32_t tag = read32(data, 0, file);
    if (isSfnt(tag)) {
        return 1;
    }
    if (tag != 0x74746366u /* ttcf */) {
        throw ContentError(file, "not a TrueType/OpenType font or collection");
    }
    return read32(data, 8, file);
}

std::string TrueTypeCollection::extract(const std::string& data, unsigned index, const std::string& file) {
    const unsigned count = faces(data, file);
    if (index >= count) {
        throw ContentError(file, "has " + std::to_string(count) + " face(s), no face " + std::to_string(index));
    }
    // A collection lists 4-byte face offsets from byte 12 on, so face 2 is looked up at byte 20. A
    // single font starts at 0.
    const size_t face = isSfnt(read32(data, 0, file)) ? 0 : read32(data, 12 + 4 * size_t(index), file);
    const uint32_t version = read32(data, face, file);
    if (!isSfnt(version)) {
        throw ContentError(file, "face " + std::to_string(index) + " is not a font");
    }
    const uint16_t tables = read16(data, face + 4, file);
    struct Table {
        uint32_t tag, sum, offset, length;
    };
    std::vector<Table> list;
    for (uint16_t t = 0; t < tables; ++t) {
        const size_t rec = face + 12 + 16 * size_t(t);
        Table table{read32(data, rec, file), read32(data, rec + 4, file), read32(data, rec + 8, file),
                    read32(data, rec + 12, file)};
        // Offsets count from the start of the whole file, not of the face. Widening to size_t
        // first keeps a 64-bit build from wrapping: 0xFFFFFFF0 + 0x20 would be 0x10 in 32 bits and
        // pass.
        if (size_t(table.offset) + table.length > data.size()) {
            throw ContentError(file, "a table lies outside the file");
        }
        list.push_back(table);
    }
    std::string out = data.substr(face, 12);
    // Reserves the whole directory now, so that put32 can fill in records while tables are
    // appended behind it.
    out.resize(12 + 16 * size_t(tables), '\0');
    size_t headAt = std::string::npos;
    for (size_t t = 0; t < list.size(); ++t) {
        const size_t at = out.size();
        if (list[t].tag == 0x68656164u /* head */) {
            headAt = at;
        }
        out += data.substr(list[t].offset, list[t].length);
        // Pads to a multiple of four, 54 bytes becoming 56, so the next table starts aligned; the
        // record keeps the unpadded length.
        out.resize((out.size() + 3) & ~size_t(3), '\0');
        const size_t rec = 12 + 16 * t;
        put32(out, rec, list[t].tag);
        put32(out, rec + 4, list[t].sum);
        put32(out, rec + 8, static_cast<uint32_t>(at));
        put32(out, rec + 12, list[t].length);
    }
    if (headAt != std::string::npos && headAt + 12 <= out.size()) {
        // The field is part of the data being summed, so it must be zero during the sum.
        put32(out, headAt + 8, 0);
        put32(out, headAt + 8, 0xB1B0AFBAu - checksum(out));
    }
    return out;
}

} // namespace content
