#pragma once
// A GIF file as its blocks (header, logical screen, colour table, extensions,
// images, trailer), so the fuzzer can change one field of one block and write
// the file back with every length and terminator right. Byte-level mutation
// alone mostly breaks the block structure, and the decoder then stops before
// the code that handles the fields.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <random>
#include <vector>

class GifStructure {
public:
    using Bytes = std::vector<uint8_t>;

    /// One extension (0x21) or image (0x2C) block, in file order.
    struct Block {
        bool isImage = false;
        uint8_t label = 0;            // extension label (0xF9 graphic control, 0xFF application...)
        std::vector<Bytes> subBlocks; // extension payload as stored, each at most 255 bytes
        Bytes descriptor;             // image: left, top, width, height (little-endian 16-bit), packed
        Bytes colourTable;            // image: local colour table, as many bytes as the packed field says
        uint8_t minimumCodeSize = 8;  // image: LZW minimum code size
        Bytes raster;                 // image: LZW data, sub-block lengths removed
    };

    /// The blocks of `data`, or nothing when it does not start as a GIF. A
    /// truncated file keeps the blocks read so far.
    static std::optional<GifStructure> parse(const uint8_t* data, size_t size);
    /// The file again, sub-blocks re-chunked at 255 bytes.
    Bytes serialize() const;

    /// Changes one thing: a screen or frame field, a control extension, the
    /// colour tables, the raster bytes (through `mutateBytes`), or the frame
    /// list. `mutateBytes(data, size, maxSize)` returns the new size.
    template <typename MutateBytes>
    void mutate(std::mt19937& random, MutateBytes&& mutateBytes);

    Bytes header;      // "GIF87a" or "GIF89a"
    Bytes screen;      // logical screen descriptor, 7 bytes
    Bytes globalTable; // as many bytes as the screen's packed field says
    std::vector<Block> blocks;
    bool hasTrailer = false;
    Bytes tail; // bytes after the trailer

private:
    void mutateScreen(std::mt19937& random);
    void mutateControl(std::mt19937& random);
    void mutateDescriptor(std::mt19937& random);
    void mutateFrameList(std::mt19937& random);
    void mutateColourTables(std::mt19937& random);
    std::vector<size_t> indicesOf(bool images, uint8_t label = 0) const;
};

template <typename MutateBytes>
void GifStructure::mutate(std::mt19937& random, MutateBytes&& mutateBytes) {
    switch (random() % 8) {
    case 0: mutateScreen(random); break;
    case 1:
    case 2: mutateControl(random); break;
    case 3: mutateDescriptor(random); break;
    case 4: mutateFrameList(random); break;
    case 5: mutateColourTables(random); break;
    case 6: {
        const std::vector<size_t> images = indicesOf(true);
        if (images.empty()) break;
        Block& image = blocks[images[random() % images.size()]];
        if (random() % 4 == 0) {
            image.minimumCodeSize = static_cast<uint8_t>(random() % 13);
            break;
        }
        if (image.raster.empty()) image.raster.push_back(0);
        const size_t size = image.raster.size();
        image.raster.resize(size + 64);
        image.raster.resize(mutateBytes(image.raster.data(), size, size + 64));
        break;
    }
    default: {
        // The tail picks extra times to visit; the trailer may go.
        if (random() % 2) hasTrailer = !hasTrailer;
        tail.resize(random() % 9);
        for (uint8_t& byte : tail) byte = static_cast<uint8_t>(random());
        break;
    }
    }
}
