/*
 * Decodes a GIF held in memory with giflib and replays it frame by frame on one running canvas of
 * palette indices. giflib pulls its input through a read callback, so files and byte vectors take
 * the same path. Failures end up as text in `error_` and leave the frame list empty.
 */
#include "DecodedGif.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>

namespace {

struct Reader {
    // Borrowed, not owned: the vector must outlive the decoding.
    const std::vector<uint8_t>* bytes;
    size_t position = 0;
};

int readBytes(GifFileType* gif, GifByteType* out, int length) {
    auto* reader = static_cast<Reader*>(gif->UserData);
    // Never copies past the end; a count below the requested length tells giflib that the input
    // has run out.
    const size_t n = std::min<size_t>(length, reader->bytes->size() - reader->position);
    std::memcpy(out, reader->bytes->data() + reader->position, n);
    reader->position += n;
    return static_cast<int>(n);
}

// Lets a `unique_ptr` close the file on each return path; the error code of closing is dropped.
struct GifCloser {
    void operator()(GifFileType* gif) const {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};

} // namespace

DecodedGif::DecodedGif(const std::vector<uint8_t>& bytes) {
    decode(bytes);
}

DecodedGif DecodedGif::fromFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        DecodedGif failed;
        failed.error_ = path + ": cannot open";
        return failed;
    }
    // The extra parentheses keep this from being parsed as a function declaration.
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    DecodedGif gif(bytes);
    if (!gif.error_.empty()) gif.error_ = path + ": " + gif.error_;
    return gif;
}

size_t DecodedGif::count(const std::vector<uint8_t>& canvas, uint8_t index) {
    return static_cast<size_t>(std::count(canvas.begin(), canvas.end(), index));
}

void DecodedGif::decode(const std::vector<uint8_t>& bytes) {
    // Declared before `gif`, so it is still alive when giflib's handle is closed.
    Reader reader{&bytes};
    int code = 0;
    std::unique_ptr<GifFileType, GifCloser> gif(DGifOpen(&reader, readBytes, &code));
    if (!gif) {
        error_ = "DGifOpen failed";
        return;
    }
    if (DGifSlurp(gif.get()) != GIF_OK) {
        error_ = std::string("DGifSlurp failed: ") + GifErrorString(gif->Error);
        return;
    }
    width_ = gif->SWidth;
    height_ = gif->SHeight;
    background_ = gif->SBackGroundColor;
    // Without a global colour table `colours_` stays empty.
    if (gif->SColorMap)
        for (int i = 0; i < gif->SColorMap->ColorCount; ++i) {
            const GifColorType c = gif->SColorMap->Colors[i];
            colours_.push_back(uint32_t(c.Red) << 16 | uint32_t(c.Green) << 8 | c.Blue);
        }

    std::vector<uint8_t> canvas(static_cast<size_t>(width_) * height_, static_cast<uint8_t>(background_));
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& image = gif->SavedImages[i];
        // The loop extension spans two blocks, the application name and then its data, so blocks
        // are looked at in pairs. Data of 1, 0, 0 means a repeat count of zero, which is forever.
        for (int e = 0; e + 1 < image.ExtensionBlockCount; ++e) {
            const ExtensionBlock& block = image.ExtensionBlocks[e];
            const ExtensionBlock& next = image.ExtensionBlocks[e + 1];
            if (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11 &&
                std::memcmp(block.Bytes, "NETSCAPE2.0", 11) == 0 && next.ByteCount == 3 && next.Bytes[0] == 1 &&
                next.Bytes[1] == 0 && next.Bytes[2] == 0)
                loops_ = true;
        }
        Frame frame;
        GraphicsControlBlock control;
        // A frame without a control block keeps its -1 defaults.
        if (DGifSavedExtensionToGCB(gif.get(), i, &control) == GIF_OK) {
            frame.delayCentiseconds = control.DelayTime;
            frame.disposal = control.DisposalMode;
            frame.transparentIndex = control.TransparentColor;
        }
        const GifImageDesc& d = image.ImageDesc;
        frame.left = d.Left;
        frame.top = d.Top;
        frame.width = d.Width;
        frame.height = d.Height;
        frame.raster.assign(image.RasterBits, image.RasterBits + static_cast<size_t>(d.Width) * d.Height);
        // Parts reaching past the right or bottom edge are clipped, which keeps the canvas index
        // in range.
        for (int y = 0; y < d.Height && d.Top + y < height_; ++y)
            for (int x = 0; x < d.Width && d.Left + x < width_; ++x) {
                const uint8_t p = frame.raster[static_cast<size_t>(y) * d.Width + x];
                // With no transparent colour the index is -1, which no byte equals, so every pixel
                // is drawn.
                if (p != frame.transparentIndex) canvas[static_cast<size_t>(d.Top + y) * width_ + d.Left + x] = p;
            }
        // A copy, since the next frame goes on drawing over the same canvas.
        frame.canvas = canvas;
        frames_.push_back(std::move(frame));
    }
}
