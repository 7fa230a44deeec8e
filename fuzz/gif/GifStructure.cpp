/*
 * Splits a GIF into editable blocks, changes single fields at random and joins the blocks into a
 * file again. Parsing moves one bounds-checked reader forward through header, screen, global table
 * and blocks, and stores image data without its sub-block lengths; serializing works those lengths
 * out afresh. The mutators work on the parsed members in place and pick their target block by
 * index. They rely on a 7-byte screen and 9-byte image descriptors, which parsing guarantees, and
 * resize a colour table whenever they change the packed byte that gives its size.
 */
#include "fuzz/gif/GifStructure.h"

#include <algorithm>

namespace {

constexpr uint8_t kExtensionIntroducer = 0x21;
constexpr uint8_t kImageSeparator = 0x2C;
constexpr uint8_t kTrailer = 0x3B;
constexpr uint8_t kGraphicControl = 0xF9;

// Reads the file front to back; every read checks what is left.
class Reader {
public:
    Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool atEnd() const { return position_ >= size_; }
    bool take(size_t count, GifStructure::Bytes* out) {
        // Comparing with what is left, instead of adding count to the position, cannot overflow.
        // The position never passes the size, so the subtraction does not wrap. On failure neither
        // the position nor the output changes.
        if (size_ - position_ < count) return false;
        out->assign(data_ + position_, data_ + position_ + count);
        position_ += count;
        return true;
    }
    bool byte(uint8_t* out) {
        if (atEnd()) return false;
        *out = data_[position_++];
        return true;
    }
    // Data sub-blocks up to the zero-length terminator.
    bool subBlocks(std::vector<GifStructure::Bytes>* out) {
        // Data that ends where a length byte would stand also leaves the loop and counts as
        // complete; only a sub-block shorter than its length fails.
        for (uint8_t length = 0; byte(&length) && length != 0;) {
            out->emplace_back();
            // On failure the entry just added stays empty and the partial bytes are not copied.
            // Serializing skips such an entry, and it adds nothing to a raster.
            if (!take(length, &out->back())) return false;
        }
        return true;
    }
    GifStructure::Bytes rest() const { return GifStructure::Bytes(data_ + position_, data_ + size_); }

private:
    const uint8_t* data_;
    size_t size_;
    size_t position_ = 0;
};

// Bytes of a colour table whose packed flags are `packed` (flag bit 7, size bits 0-2).
size_t tableBytes(uint8_t packed) {
    // Three bytes per colour, 2 to the power (size bits + 1) colours: 0x80 gives 6 bytes, 0x87
    // gives 768, and 0x07 gives none because the flag is clear.
    return (packed & 0x80) ? 3u << ((packed & 0x07) + 1) : 0;
}

// A payload of 600 bytes becomes runs of 255, 255 and 90, each after its length byte, then the
// terminator. An empty payload writes the terminator alone.
void putSubBlocks(const GifStructure::Bytes& payload, GifStructure::Bytes* out) {
    for (size_t at = 0; at < payload.size(); at += 255) {
        const size_t length = std::min<size_t>(255, payload.size() - at);
        out->push_back(static_cast<uint8_t>(length));
        out->insert(out->end(), payload.begin() + static_cast<std::ptrdiff_t>(at),
                    payload.begin() + static_cast<std::ptrdiff_t>(at + length));
    }
    out->push_back(0);
}

void put16(GifStructure::Bytes* bytes, size_t at, uint16_t value) {
    (*bytes)[at] = static_cast<uint8_t>(value & 0xFF);
    (*bytes)[at + 1] = static_cast<uint8_t>(value >> 8);
}

uint16_t get16(const GifStructure::Bytes& bytes, size_t at) {
    return static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

// Sizes and positions worth trying: the edges of the canvas and of 16 bits.
// The logical screen stays small (every input composes its frames dozens of
// times); frames may reach far past it, and huge screens are refused by the
// size limits before anything is allocated.
uint16_t interestingCoordinate(std::mt19937& random, uint16_t near, bool forScreen) {
    // A canvas size above 64 is swapped for a random one from 0 to 63, which keeps the values
    // derived from it small. With near at 40 the candidates include 39, 40, 41, 20 and, for
    // frames, 80; with near at 0 the first of these wraps to 65535.
    if (near > 64) near = static_cast<uint16_t>(random() % 64);
    const uint16_t small[] = {0,
                              1,
                              2,
                              static_cast<uint16_t>(near - 1),
                              near,
                              static_cast<uint16_t>(near + 1),
                              static_cast<uint16_t>(near / 2),
                              static_cast<uint16_t>(random() % 64)};
    const uint16_t large[] = {255, 256, 0x7FFF, 0xFFFF, static_cast<uint16_t>(near * 2)};
    const size_t smallCount = sizeof small / sizeof small[0];
    const size_t largeCount = sizeof large / sizeof large[0];
    if (forScreen) {
        // Only the sizes the limits refuse outright.
        return random() % 8 == 0 ? large[2 + random() % 2] : small[random() % smallCount];
    }
    // One draw covers both arrays: with 8 small and 5 large values, a pick of 10 is large[2],
    // 0x7FFF.
    const size_t pick = random() % (smallCount + largeCount);
    return pick < smallCount ? small[pick] : large[pick - smallCount];
}

bool parseImage(Reader& in, GifStructure::Block* image) {
    image->isImage = true;
    // The descriptor ends up either with all 9 bytes or empty, and parse uses that to decide
    // whether a cut-off image is kept.
    if (!in.take(9, &image->descriptor)) return false;
    if (!in.take(tableBytes(image->descriptor[8]), &image->colourTable)) return false;
    if (!in.byte(&image->minimumCodeSize)) return false;
    std::vector<GifStructure::Bytes> chunks;
    const bool complete = in.subBlocks(&chunks);
    // Joined even when the data was cut short, so the whole chunks read so far survive in the
    // raster.
    for (const auto& chunk : chunks) image->raster.insert(image->raster.end(), chunk.begin(), chunk.end());
    return complete;
}

} // namespace

std::optional<GifStructure> GifStructure::parse(const uint8_t* data, size_t size) {
    Reader in(data, size);
    GifStructure gif;
    // Only the three letters are checked; the version bytes after them are kept as they are,
    // whatever they hold.
    if (!in.take(6, &gif.header) || gif.header[0] != 'G' || gif.header[1] != 'I' || gif.header[2] != 'F')
        return std::nullopt;
    // The order matters: screen[4] may be read only once the 7 bytes have been taken.
    if (!in.take(7, &gif.screen) || !in.take(tableBytes(gif.screen[4]), &gif.globalTable)) return std::nullopt;
    for (uint8_t introducer = 0; in.byte(&introducer);) {
        if (introducer == kTrailer) {
            gif.hasTrailer = true;
            gif.tail = in.rest();
            break;
        }
        Block block;
        bool complete = false;
        if (introducer == kImageSeparator) {
            complete = parseImage(in, &block);
        } else if (introducer == kExtensionIntroducer && in.byte(&block.label)) {
            complete = in.subBlocks(&block.subBlocks);
        } else {
            break; // not a block: what follows is not kept
        }
        // A block cut short is kept if its fixed part is there, so a
        // truncated file keeps its last frame to mutate.
        if (!block.isImage || block.descriptor.size() == 9) gif.blocks.push_back(std::move(block));
        // After a cut-off block the reader no longer stands at a block boundary, so nothing
        // further can be parsed.
        if (!complete) break;
    }
    return gif;
}

GifStructure::Bytes GifStructure::serialize() const {
    Bytes out = header;
    out.insert(out.end(), screen.begin(), screen.end());
    out.insert(out.end(), globalTable.begin(), globalTable.end());
    for (const Block& block : blocks) {
        if (block.isImage) {
            out.push_back(kImageSeparator);
            out.insert(out.end(), block.descriptor.begin(), block.descriptor.end());
            out.insert(out.end(), block.colourTable.begin(), block.colourTable.end());
            out.push_back(block.minimumCodeSize);
            putSubBlocks(block.raster, &out);
        } else {
            out.push_back(kExtensionIntroducer);
            out.push_back(block.label);
            for (const Bytes& sub : block.subBlocks) {
                if (sub.empty()) continue; // a zero length is the terminator
                out.push_back(static_cast<uint8_t>(std::min<size_t>(sub.size(), 255)));
                out.insert(out.end(), sub.begin(), sub.begin() + std::min<std::ptrdiff_t>(sub.size(), 255));
            }
            out.push_back(0);
        }
    }
    // Without a trailer the tail is not written either, though it stays in the structure and
    // returns if the trailer does.
    if (hasTrailer) {
        out.push_back(kTrailer);
        out.insert(out.end(), tail.begin(), tail.end());
    }
    return out;
}

// The label counts only for extensions. The indices go stale as soon as a block is inserted,
// erased or moved, so callers collect them afresh for each change.
std::vector<size_t> GifStructure::indicesOf(bool images, uint8_t label) const {
    std::vector<size_t> found;
    for (size_t i = 0; i < blocks.size(); ++i) {
        if (blocks[i].isImage == images && (images || blocks[i].label == label)) found.push_back(i);
    }
    return found;
}

void GifStructure::mutateScreen(std::mt19937& random) {
    switch (random() % 4) {
    case 0: put16(&screen, 0, interestingCoordinate(random, get16(screen, 0), true)); break;
    case 1: put16(&screen, 2, interestingCoordinate(random, get16(screen, 2), true)); break;
    case 2: screen[5] = static_cast<uint8_t>(random()); break; // background index
    default: {
        // Table flag and size change together with the table bytes.
        screen[4] = static_cast<uint8_t>(random());
        // Bytes already in the table stay; the ones added by growth all share one random value.
        globalTable.resize(tableBytes(screen[4]), static_cast<uint8_t>(random()));
        break;
    }
    }
}

void GifStructure::mutateControl(std::mt19937& random) {
    std::vector<size_t> controls = indicesOf(false, kGraphicControl);
    const std::vector<size_t> images = indicesOf(true);
    if (controls.empty() || random() % 4 == 0) {
        // A new control block before some frame (or at the end).
        Block control;
        control.label = kGraphicControl;
        // The four body bytes are the packed flags, the delay (low byte 0 to 7, high byte 0) and
        // the transparent index.
        control.subBlocks.push_back(Bytes{static_cast<uint8_t>(random()), static_cast<uint8_t>(random() % 8), 0,
                                          static_cast<uint8_t>(random())});
        // Inserting at an image's index puts the control directly before that image, the one it
        // applies to.
        const size_t at = images.empty() ? blocks.size() : images[random() % images.size()];
        blocks.insert(blocks.begin() + static_cast<std::ptrdiff_t>(at), std::move(control));
        return;
    }
    Block& control = blocks[controls[random() % controls.size()]];
    // A control without a body gets four zero bytes, so front() below has something to refer to.
    if (control.subBlocks.empty()) control.subBlocks.emplace_back(4, 0);
    Bytes& body = control.subBlocks.front();
    switch (random() % 6) {
    case 0: // disposal method, all eight values
        // The mask clears bits 2 to 4 and keeps the rest: 0x05 with a new disposal of 3 becomes
        // 0x01 | 0x0C, which is 0x0D.
        if (!body.empty()) body[0] = static_cast<uint8_t>((body[0] & ~0x1C) | (random() % 8) << 2);
        break;
    case 1: // transparency flag
        if (!body.empty()) body[0] ^= 0x01;
        break;
    case 2: // delay in hundredths
        // One time in eight the delay is any 16-bit value, otherwise 0 to 11. The size check
        // covers both bytes written, since case 4 can leave a shorter body.
        if (body.size() >= 3) put16(&body, 1, static_cast<uint16_t>(random() % 8 == 0 ? random() : random() % 12));
        break;
    case 3: // transparent index
        if (body.size() >= 4) body[3] = static_cast<uint8_t>(random());
        break;
    case 4: // a body that is not four bytes long
        // The new length is 0 to 6. At 0 the sub-block is left out when the file is written.
        body.resize(random() % 7, static_cast<uint8_t>(random()));
        break;
    default: control.subBlocks.push_back(Bytes(random() % 5, static_cast<uint8_t>(random()))); break;
    }
}

void GifStructure::mutateDescriptor(std::mt19937& random) {
    const std::vector<size_t> images = indicesOf(true);
    if (images.empty()) return;
    Block& image = blocks[images[random() % images.size()]];
    const size_t field = random() % 5;
    if (field < 4) {
        // Fields 0 to 3 are left, top, width and height. Even ones are measured against the screen
        // width and odd ones against its height: field 3 is written at offset 6 and uses the
        // screen's offset 2.
        const uint16_t screenSize = get16(screen, field % 2 == 0 ? 0 : 2);
        put16(&image.descriptor, field * 2, interestingCoordinate(random, screenSize, false));
        return;
    }
    // Local table flag and size (with the table bytes), interlace flag.
    image.descriptor[8] = static_cast<uint8_t>(random());
    image.colourTable.resize(tableBytes(image.descriptor[8]), static_cast<uint8_t>(random()));
}

void GifStructure::mutateFrameList(std::mt19937& random) {
    if (blocks.empty()) return;
    const size_t at = random() % blocks.size();
    switch (random() % 3) {
    case 0: blocks.erase(blocks.begin() + static_cast<std::ptrdiff_t>(at)); break;
    case 1: {
        // The limit counts extensions as well as images, and stops only this duplication.
        if (blocks.size() >= 24) break; // deep enough for the timeline walk, still quick
        const Block copy = blocks[at];
        // The extra position in the modulo lets the copy land after the last block.
        blocks.insert(blocks.begin() + static_cast<std::ptrdiff_t>(random() % (blocks.size() + 1)), copy);
        break;
    }
    // Both indices may be the same, which leaves the list as it was.
    default: std::swap(blocks[at], blocks[random() % blocks.size()]); break;
    }
}

void GifStructure::mutateColourTables(std::mt19937& random) {
    Bytes* table = &globalTable;
    const std::vector<size_t> images = indicesOf(true);
    if (!images.empty() && random() % 2) table = &blocks[images[random() % images.size()]].colourTable;
    // An empty choice ends the mutation without trying another table; it also keeps the modulo
    // below from dividing by zero.
    if (table->empty()) return;
    (*table)[random() % table->size()] = static_cast<uint8_t>(random());
}
