/*
 * Turns a description of screen, palette and frames into the bytes of a real GIF, in memory or on
 * disk, and edits finished files afterwards. The setters collect state and return the fixture for
 * chaining; encode() then replays that state through giflib in file order, with appendToVector
 * receiving the output. The static editors work on encoded bytes and find their place from the
 * packed byte at offset 10 and the block structure, so they need a well-formed file. A failed
 * encoder call or file write ends the process instead of returning an error.
 */
#include "tests/gif/GifFixture.h"

#include "gif/GifStrokeMarks.h"
#include "tests/support/TemporaryFolder.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <unistd.h>

namespace {

[[noreturn]] void encoderFailed(const char* step, int error) {
    std::fprintf(stderr, "GIF fixture: %s failed: %s\n", step, GifErrorString(error));
    std::abort();
}

struct MapDeleter {
    void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};
using MapPtr = std::unique_ptr<ColorMapObject, MapDeleter>;

// An empty palette gives null, which encode() passes on as no map. GifMakeMapObject copies the
// entries, so the local vector may go away, and it returns null unless the count is a power of
// two: 4 or 8 colours work, 5 stop the program.
MapPtr makeMap(const std::vector<FixtureColour>& colours) {
    if (colours.empty()) return nullptr;
    std::vector<GifColorType> entries;
    for (const FixtureColour& c : colours) entries.push_back(GifColorType{c.red, c.green, c.blue});
    MapPtr map(GifMakeMapObject(static_cast<int>(entries.size()), entries.data()));
    if (!map) encoderFailed("GifMakeMapObject (size must be a power of two)", 0);
    return map;
}

// giflib's write callback; UserData is the vector that encode() handed to EGifOpen. The encoder
// takes a returned count other than len as a write error.
int appendToVector(GifFileType* gif, const GifByteType* bytes, int len) {
    auto* out = static_cast<std::vector<uint8_t>*>(gif->UserData);
    out->insert(out->end(), bytes, bytes + len);
    return len;
}

struct EncoderCloser {
    void operator()(GifFileType* gif) const {
        int error = 0;
        EGifCloseFile(gif, &error);
    }
};

// Interlaced rows go out in four passes: every 8th from 0, every 8th from 4,
// every 4th from 2, every 2nd from 1.
std::vector<int> rowOrder(int height, bool interlaced) {
    std::vector<int> order;
    if (!interlaced) {
        for (int y = 0; y < height; ++y) order.push_back(y);
        return order;
    }
    const int starts[] = {0, 4, 2, 1};
    const int steps[] = {8, 8, 4, 2};
    // Height 8 gives 0, 4, 2, 6, 1, 3, 5, 7. With a height of 4 or less the second pass adds
    // nothing, because it starts outside the image.
    for (int pass = 0; pass < 4; ++pass)
        for (int y = starts[pass]; y < height; y += steps[pass]) order.push_back(y);
    return order;
}

// One folder per test process, removed when the process ends.
std::string tempDirectory() {
    static const TemporaryFolder folder("gif-tests");
    return folder.root().string();
}

} // namespace

FixtureExtension GifFixture::gce(int disposal, bool transparent, int delayHundredths, int index) {
    // gce(2, true, 300) gives flags 2 << 2 | 1 = 9 and delay bytes 0x2C, 0x01, since 300 is 0x012C
    // and GIF stores the low byte first.
    const uint8_t flags = static_cast<uint8_t>((disposal & 7) << 2 | (transparent ? 1 : 0));
    return FixtureExtension{GRAPHICS_EXT_FUNC_CODE,
                            {flags, static_cast<uint8_t>(delayHundredths & 0xFF),
                             static_cast<uint8_t>(delayHundredths >> 8 & 0xFF), static_cast<uint8_t>(index)}};
}

FixtureFrame GifFixture::solid(int left, int top, int width, int height, uint8_t index) {
    FixtureFrame f;
    f.left = left;
    f.top = top;
    f.width = width;
    f.height = height;
    f.pixels.assign(static_cast<size_t>(width) * height, index);
    return f;
}

std::vector<FixtureColour> GifFixture::ramp(int n) {
    std::vector<FixtureColour> colours;
    for (int i = 0; i < n; ++i)
        colours.push_back({static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), static_cast<uint8_t>(i * 7 % 256)});
    return colours;
}

GifFixture& GifFixture::globalMap(std::vector<FixtureColour> colours) {
    globalMap_ = std::move(colours);
    return *this;
}

GifFixture& GifFixture::background(int index) {
    background_ = index;
    return *this;
}

GifFixture& GifFixture::frame(FixtureFrame f) {
    frames_.push_back(std::move(f));
    return *this;
}

std::vector<uint8_t> GifFixture::encode() const {
    std::vector<uint8_t> out;
    int error = 0;
    std::unique_ptr<GifFileType, EncoderCloser> gif(EGifOpen(&out, appendToVector, &error));
    if (!gif) encoderFailed("EGifOpen", error);
    // Extension blocks belong to GIF89a. The version must be chosen before the screen descriptor
    // call, which also writes the signature.
    EGifSetGifVersion(gif.get(), true);
    MapPtr global = makeMap(globalMap_);
    if (EGifPutScreenDesc(gif.get(), width_, height_, 8, background_, global.get()) != GIF_OK)
        encoderFailed("EGifPutScreenDesc", gif->Error);
    for (const FixtureFrame& f : frames_) {
        for (const FixtureExtension& ext : f.extensions)
            if (EGifPutExtension(gif.get(), ext.function, static_cast<int>(ext.bytes.size()), ext.bytes.data()) !=
                GIF_OK)
                encoderFailed("EGifPutExtension", gif->Error);
        MapPtr local = makeMap(f.localMap);
        if (!local && gif->Image.ColorMap != nullptr) {
            // The encoder forgets (without freeing) the previous frame's local
            // map when the next frame has none.
            GifFreeMapObject(gif->Image.ColorMap);
            gif->Image.ColorMap = nullptr;
        }
        if (EGifPutImageDesc(gif.get(), f.left, f.top, f.width, f.height, f.interlaced, local.get()) != GIF_OK)
            encoderFailed("EGifPutImageDesc", gif->Error);
        std::vector<GifPixelType> row(static_cast<size_t>(f.width));
        // The pixels stay in top-first order and only the order of writing changes, so row y is
        // still found at y * width. The frame must carry at least width x height indices.
        for (int y : rowOrder(f.height, f.interlaced)) {
            std::copy_n(f.pixels.begin() + static_cast<ptrdiff_t>(y) * f.width, f.width, row.begin());
            if (EGifPutLine(gif.get(), row.data(), f.width) != GIF_OK) encoderFailed("EGifPutLine", gif->Error);
        }
    }
    // Ownership is given up before the explicit close, or the deleter would close the handle a
    // second time. Closing writes the trailer, so out is complete only after it.
    GifFileType* raw = gif.release();
    if (EGifCloseFile(raw, &error) != GIF_OK) encoderFailed("EGifCloseFile", error);
    return out;
}

std::string GifFixture::write(const std::string& name) const {
    return writeBytes(name, encode());
}

std::vector<uint8_t> GifFixture::shrinkGlobalMap(std::vector<uint8_t> file, int bits) {
    // Header (6) + screen descriptor (7); the packed byte is at offset 10 and
    // its low three bits give the table size as 2^(n + 1) entries.
    const size_t tableStart = 13;
    // Eight entries (low bits 2) cut with bits 1 leave two: bytes 19 to 36 go and the low bits
    // become 0. The old size must be read before the packed byte changes, and 2^bits must not
    // exceed it.
    const size_t oldEntries = size_t{2} << (file[10] & 7);
    const size_t newEntries = bits == 0 ? 0 : size_t{1} << bits;
    file[10] = bits == 0 ? static_cast<uint8_t>(file[10] & 0x70) : static_cast<uint8_t>((file[10] & ~7) | (bits - 1));
    file.erase(file.begin() + static_cast<ptrdiff_t>(tableStart + newEntries * 3),
               file.begin() + static_cast<ptrdiff_t>(tableStart + oldEntries * 3));
    return file;
}

void GifFixture::setFrameSize(std::vector<uint8_t>* file, int frame, int width, int height) {
    std::vector<uint8_t>& f = *file;
    auto tableBytes = [](uint8_t packed) { return (packed & 0x80) ? 3 * (2 << (packed & 7)) : 0; };
    auto skipSubBlocks = [&f](size_t pos) {
        while (f.at(pos) != 0) pos += f[pos] + 1;
        return pos + 1;
    };
    size_t pos = 13 + tableBytes(f.at(10));
    for (int seen = 0;;) {
        const uint8_t introducer = f.at(pos++);
        if (introducer == 0x21) {
            // pos stands on the extension's label, so the first sub-block length is one byte
            // further on.
            pos = skipSubBlocks(pos + 1);
            continue;
        }
        if (introducer != 0x2C) {
            std::fprintf(stderr, "GIF fixture: no image %d to resize\n", frame);
            std::abort();
        }
        if (seen++ == frame) {
            // pos is just past the introducer: left and top fill four bytes, then the size
            // follows, low byte first.
            f.at(pos + 4) = static_cast<uint8_t>(width & 0xFF);
            f.at(pos + 5) = static_cast<uint8_t>(width >> 8);
            f.at(pos + 6) = static_cast<uint8_t>(height & 0xFF);
            f.at(pos + 7) = static_cast<uint8_t>(height >> 8);
            return;
        }
        // Nine descriptor bytes, an optional local table and the LZW code size byte come before
        // the sub-blocks.
        pos = skipSubBlocks(pos + 9 + tableBytes(f.at(pos + 8)) + 1);
    }
}

std::string GifFixture::writeBytes(const std::string& name, const std::vector<uint8_t>& bytes) {
    const std::string path = tempDirectory() + "/" + name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        std::fprintf(stderr, "GIF fixture: cannot write %s\n", path.c_str());
        std::abort();
    }
    return path;
}

std::vector<uint8_t> GifFixture::withStrokeEnds(std::vector<uint8_t> file, const std::vector<uint32_t>& endsMs) {
    const std::vector<uint8_t> data = GifStrokeMarks::payload(endsMs);
    std::vector<uint8_t> extension = {0x21, 0xFF, static_cast<uint8_t>(GifStrokeMarks::kIdentifierLength)};
    for (int i = 0; i < GifStrokeMarks::kIdentifierLength; ++i)
        extension.push_back(static_cast<uint8_t>(GifStrokeMarks::kIdentifier[i]));
    // The length field is one byte, so the payload must fit in 255 bytes to stay a single
    // sub-block.
    extension.push_back(static_cast<uint8_t>(data.size()));
    for (uint8_t byte : data) extension.push_back(byte);
    extension.push_back(0);
    // With 8 global colours the table takes 3 * 8 = 24 bytes and the block lands at offset 37,
    // ahead of the first frame's own extensions.
    const size_t table = (file[10] & 0x80) ? 3u * (2u << (file[10] & 0x07)) : 0;
    const auto at = file.begin() + static_cast<std::ptrdiff_t>(13 + table);
    file.insert(at, extension.begin(), extension.end());
    return file;
}
