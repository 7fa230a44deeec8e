/*
 * Builds an animated GIF in memory by letting giflib write into `bytes_`. The first addFrame()
 * call writes the header, loop block and stroke marks through start(); each frame then adds a
 * control block and an image. `previous_` holds the last frame written, against which the next one
 * is reduced to its changed rectangle. finish() closes the stream and moves the bytes out, so the
 * order is setStrokeEnds(), addFrame() for each frame, then finish() once.
 */
#include "tools/strokegif/GifEncoder.h"

#include "gif/GifStrokeMarks.h"

#include <algorithm>

#include <cstring>

namespace strokegif {
namespace {

struct ColorMapDeleter {
    void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};

// GifErrorString() returns null for codes it does not know, and a null pointer must not reach the
// string.
std::string gifError(const char* what, int code) {
    const char* text = GifErrorString(code);
    return std::string(what) + ": " + (text ? text : "unknown giflib error");
}

} // namespace

// Runs when an encoder is dropped without finish(); a destructor has nobody to report to, so the
// error code is ignored.
void GifEncoder::GifCloser::operator()(GifFileType* gif) const {
    int error = 0;
    EGifCloseFile(gif, &error);
}

// The palette is held by reference and first read in start(), so it must outlive the encoder's
// use.
GifEncoder::GifEncoder(int width, int height, const Palette& palette)
    : width_(width), height_(height), palette_(palette) {}

// Members are destroyed in reverse order, so `gif_` goes before `bytes_`. Keep that declaration
// order: closing the GIF still writes its trailer into `bytes_`.
GifEncoder::~GifEncoder() = default;

// giflib's output callback: UserData is the `bytes_` pointer given to EGifOpen(). giflib takes a
// returned count other than `length` as a write error.
int GifEncoder::writeBytes(GifFileType* gif, const GifByteType* data, int length) {
    auto* sink = static_cast<std::vector<uint8_t>*>(gif->UserData);
    sink->insert(sink->end(), data, data + length);
    return length;
}

bool GifEncoder::start(std::string& error) {
    int code = 0;
    gif_.reset(EGifOpen(&bytes_, &GifEncoder::writeBytes, &code));
    if (!gif_) {
        error = gifError("cannot start the GIF", code);
        return false;
    }
    // Selects GIF89a, which the extension blocks need. It must precede the screen descriptor,
    // because that call writes the version header.
    EGifSetGifVersion(gif_.get(), true);

    GifColorType colours[Palette::kSize];
    for (int i = 0; i < Palette::kSize; ++i)
        colours[i] = {palette_.colours()[i].r, palette_.colours()[i].g, palette_.colours()[i].b};
    // giflib copies the colours and accepts only a power of two as the count, so Palette::kSize
    // has to be one.
    std::unique_ptr<ColorMapObject, ColorMapDeleter> map(GifMakeMapObject(Palette::kSize, colours));
    if (!map) {
        error = "cannot build the GIF colour map";
        return false;
    }
    if (EGifPutScreenDesc(gif_.get(), width_, height_, 8, 0, map.get()) != GIF_OK) {
        error = gifError("cannot write the screen descriptor", gif_->Error);
        return false;
    }
    // Loop for ever: the application block every viewer understands.
    static const GifByteType kLoopForever[3] = {1, 0, 0};
    // The three data bytes are the sub-block number 1 and a 16-bit repeat count, where 0 means
    // without end.
    if (EGifPutExtensionLeader(gif_.get(), APPLICATION_EXT_FUNC_CODE) != GIF_OK ||
        EGifPutExtensionBlock(gif_.get(), 11, "NETSCAPE2.0") != GIF_OK ||
        EGifPutExtensionBlock(gif_.get(), 3, kLoopForever) != GIF_OK || EGifPutExtensionTrailer(gif_.get()) != GIF_OK) {
        error = gifError("cannot write the loop extension", gif_->Error);
        return false;
    }
    if (!strokeEnds_.empty() && !putStrokeEnds(error)) return false;
    started_ = true;
    return true;
}

bool GifEncoder::putStrokeEnds(std::string& error) {
    const std::vector<uint8_t> data = GifStrokeMarks::payload(strokeEnds_);
    bool ok =
        EGifPutExtensionLeader(gif_.get(), APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
        EGifPutExtensionBlock(gif_.get(), GifStrokeMarks::kIdentifierLength, GifStrokeMarks::kIdentifier) == GIF_OK;
    // A GIF sub-block holds at most 255 bytes, so the payload is cut up: 600 bytes become 255, 255
    // and 90. The first failure ends the loop through `ok`.
    for (size_t at = 0; ok && at < data.size(); at += 255) {
        const int length = static_cast<int>(std::min<size_t>(255, data.size() - at));
        ok = EGifPutExtensionBlock(gif_.get(), length, data.data() + at) == GIF_OK;
    }
    if (!ok || EGifPutExtensionTrailer(gif_.get()) != GIF_OK) {
        error = gifError("cannot write the stroke boundaries", gif_->Error);
        return false;
    }
    return true;
}

bool GifEncoder::putControl(int delayCentiseconds, bool transparent, std::string& error) {
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSE_DO_NOT;
    control.UserInputFlag = false;
    control.DelayTime = delayCentiseconds;
    // The first frame is stored whole and declares no transparent index; later frames need one to
    // leave unchanged pixels alone.
    control.TransparentColor = transparent ? Palette::kTransparent : NO_TRANSPARENT_COLOR;
    GifByteType block[4];
    EGifGCBToExtension(&control, block);
    if (EGifPutExtension(gif_.get(), GRAPHICS_EXT_FUNC_CODE, 4, block) != GIF_OK) {
        error = gifError("cannot write a frame's control block", gif_->Error);
        return false;
    }
    return true;
}

bool GifEncoder::putImage(const PixelRect& rect, const std::vector<uint8_t>& indices,
                          const std::vector<uint8_t>* previous, std::string& error) {
    // The null colour map makes the frame use the global one written in start().
    if (EGifPutImageDesc(gif_.get(), rect.x, rect.y, rect.width, rect.height, false, nullptr) != GIF_OK) {
        error = gifError("cannot write a frame's descriptor", gif_->Error);
        return false;
    }
    std::vector<GifPixelType> line(rect.width);
    for (int y = rect.y; y < rect.y + rect.height; ++y) {
        // `rect` is in frame coordinates and `line` starts at its left edge: with width 100, x 10
        // and y 2, the row begins at index 210.
        const size_t offset = static_cast<size_t>(y) * width_ + rect.x;
        for (int x = 0; x < rect.width; ++x) {
            const uint8_t pixel = indices[offset + x];
            // An unchanged pixel becomes transparent, so the one already on screen shows through,
            // and long equal runs compress well. A later frame that itself uses kTransparent as a
            // colour would show the old pixel there too.
            line[x] = previous && (*previous)[offset + x] == pixel ? Palette::kTransparent : pixel;
        }
        if (EGifPutLine(gif_.get(), line.data(), rect.width) != GIF_OK) {
            error = gifError("cannot write a frame's pixels", gif_->Error);
            return false;
        }
    }
    return true;
}

bool GifEncoder::addFrame(const std::vector<uint8_t>& indices, int delayCentiseconds, std::string& error) {
    // The rectangle search and putImage() index by width and height without further checks, so a
    // wrong size is refused before anything is written.
    if (indices.size() != static_cast<size_t>(width_) * height_) {
        error = "frame has " + std::to_string(indices.size()) + " pixels, expected " +
                std::to_string(static_cast<size_t>(width_) * height_);
        return false;
    }
    if (!started_ && !start(error)) return false;
    // `previous_` is filled only after a frame has been written, so empty means this is the first.
    const bool first = previous_.empty();
    PixelRect rect{0, 0, width_, height_};
    if (!first) {
        rect = changedRect(previous_, indices, width_, height_);
        // A frame that changes nothing still holds its delay: one transparent pixel.
        if (rect.empty()) rect = {0, 0, 1, 1};
    }
    if (!putControl(delayCentiseconds, !first, error) || !putImage(rect, indices, first ? nullptr : &previous_, error))
        return false;
    // Updated only on success, so the next difference is taken against what the file really shows.
    previous_ = indices;
    return true;
}

bool GifEncoder::finish(std::vector<uint8_t>& bytes, std::string& error) {
    if (!started_ || previous_.empty()) {
        error = "a GIF needs at least one frame";
        return false;
    }
    int code = 0;
    // Ownership is given up before closing, or GifCloser would close the same handle again. The
    // encoder can take no more frames after this.
    GifFileType* gif = gif_.release();
    if (EGifCloseFile(gif, &code) != GIF_OK) {
        error = gifError("cannot finish the GIF", code);
        return false;
    }
    // Moved only after the close, which adds the trailer to `bytes_`.
    bytes = std::move(bytes_);
    return true;
}

// With width 10, changes at columns 3 and 7 of row 2 and column 1 of row 5 give left 1, right 7,
// top 2 and bottom 5, so the result is {1, 2, 7, 4}.
PixelRect GifEncoder::changedRect(const std::vector<uint8_t>& before, const std::vector<uint8_t>& after, int width,
                                  int height) {
    int top = -1;
    int bottom = -1;
    // Starting beyond both edges lets the first changed row set left and right.
    int left = width;
    int right = -1;
    for (int y = 0; y < height; ++y) {
        const uint8_t* a = before.data() + static_cast<size_t>(y) * width;
        const uint8_t* b = after.data() + static_cast<size_t>(y) * width;
        // Equal rows are skipped here, which also guarantees that the two scans below meet a
        // difference before they leave the row.
        if (std::memcmp(a, b, width) == 0) continue;
        if (top < 0) top = y;
        bottom = y;
        int x = 0;
        while (a[x] == b[x]) ++x;
        left = std::min(left, x);
        int xr = width - 1;
        while (a[xr] == b[xr]) --xr;
        right = std::max(right, xr);
    }
    if (top < 0) return {};
    return {left, top, right - left + 1, bottom - top + 1};
}

} // namespace strokegif
