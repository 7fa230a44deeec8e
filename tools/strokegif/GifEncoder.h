#pragma once

#include "tools/strokegif/Palette.h"
#include "tools/strokegif/PixelRect.h"

#include <gif_lib.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace strokegif {

/// Encodes palette-indexed frames as a looping GIF89a in memory. The first
/// frame is stored whole; every later frame stores only the rectangle that
/// changed, with unchanged pixels inside it transparent, and every frame
/// leaves its pixels in place (disposal 1) for the next to build on.
class GifEncoder {
public:
    /// Starts a GIF of `width` x `height` pixels with the given palette.
    GifEncoder(int width, int height, const Palette& palette);
    ~GifEncoder();
    GifEncoder(const GifEncoder&) = delete;
    GifEncoder& operator=(const GifEncoder&) = delete;

    /// Records when each stroke shows finished (milliseconds into the loop),
    /// written as our own application extension when the first frame is
    /// added; call it before that.
    void setStrokeEnds(std::vector<uint32_t> strokeEndsMs) { strokeEnds_ = std::move(strokeEndsMs); }

    /// Appends a frame (`width` x `height` palette indices, row-major) shown
    /// for `delayCentiseconds`. Returns false and sets `error` on failure.
    bool addFrame(const std::vector<uint8_t>& indices, int delayCentiseconds, std::string& error);

    /// Writes the trailer and hands over the file's bytes.
    bool finish(std::vector<uint8_t>& bytes, std::string& error);

    /// The smallest rectangle holding every pixel that differs (empty if none).
    static PixelRect changedRect(const std::vector<uint8_t>& before, const std::vector<uint8_t>& after, int width,
                                 int height);

private:
    struct GifCloser {
        void operator()(GifFileType* gif) const;
    };
    bool start(std::string& error);
    bool putStrokeEnds(std::string& error);
    bool putControl(int delayCentiseconds, bool transparent, std::string& error);
    bool putImage(const PixelRect& rect, const std::vector<uint8_t>& indices, const std::vector<uint8_t>* previous,
                  std::string& error);
    static int writeBytes(GifFileType* gif, const GifByteType* data, int length);

    int width_;
    int height_;
    const Palette& palette_;
    std::vector<uint8_t> bytes_;
    std::vector<uint8_t> previous_;
    std::vector<uint32_t> strokeEnds_;
    std::unique_ptr<GifFileType, GifCloser> gif_;
    bool started_ = false;
};

} // namespace strokegif
