/*
 * Brings a canvas from the frame it shows to the frame asked for by replaying the frames between
 * them. For each step compose first undoes the previous frame as its disposal method asks, then
 * draws the new one, and frame 0 starts from an erased canvas. The canvas must keep its pixels
 * between calls, since lastDrawnFrame_ describes what they show. backup_ holds the canvas as it
 * was before a restore-to-previous frame was drawn. reset must run before compose so that it is
 * known whether this backup is needed.
 */
#include "gif/GifCompositor.h"

#include "gif/GifFrameControl.h"

#include <algorithm>
#include <cstring>

namespace {

// The part of `rect` inside a canvas of the given size: its width and height,
// clipped at the right and the bottom (a frame's Left and Top are never negative).
struct ClippedSize {
    int width;
    int height;
    bool empty() const { return width < 1 || height < 1; }
};

// On a canvas 100 wide, a frame at Left 80 with Width 30 is cut to 20; one at Left 120 gets -20,
// which empty() catches.
ClippedSize clip(const GifImageDesc& rect, int canvasWidth, int canvasHeight) {
    return ClippedSize{rect.Left + rect.Width > canvasWidth ? canvasWidth - rect.Left : rect.Width,
                       rect.Top + rect.Height > canvasHeight ? canvasHeight - rect.Top : rect.Height};
}

bool disposalClearsFrame(int method) {
    return method == DISPOSE_BACKGROUND || method == DISPOSE_PREVIOUS;
}

} // namespace

void GifCompositor::reset(const GifFileType& gif) {
    lastDrawnFrame_ = -1;
    backup_.resetBitmap();
    usesRestoreToPrevious_ = false;
    for (int i = 0; i < gif.ImageCount; ++i)
        usesRestoreToPrevious_ |= GifFrameControl::disposal(gif.SavedImages[i]) == DISPOSE_PREVIOUS;
}

bool GifCompositor::compose(const GifFileType& gif, int frame, Bitmap* canvas) {
    if (gif.ImageCount < 1) return false;
    const int screenWidth = gif.SWidth;
    const int screenHeight = gif.SHeight;
    canvas->setSize(screenWidth, screenHeight);
    if (screenWidth < 1 || screenHeight < 1) return false;
    if (lastDrawnFrame_ >= 0 && lastDrawnFrame_ == frame) return true;
    // With frame 2 drawn and frame 5 asked for, only 3, 4 and 5 are replayed.
    int start = lastDrawnFrame_ + 1;
    // Without a usable canvas nothing can be built upon, so the replay starts at frame 0 on new
    // buffers.
    if (lastDrawnFrame_ < 0 || !canvas->isValid()) {
        lastDrawnFrame_ = -1;
        if (!prepareCanvas(canvas, screenWidth, screenHeight)) return false;
        start = 0;
    } else if (lastDrawnFrame_ >= frame) {
        start = 0; // the time wrapped: a fresh erase, then forward again
    }
    const int end = frame < 0 ? 0 : std::min(frame, gif.ImageCount - 1);
    for (int i = start; i <= end; ++i) {
        const SavedImage& image = gif.SavedImages[i];
        if (i == 0) {
            // Otherwise paintColour_ keeps its value, which starts out as fully transparent.
            if (!GifFrameControl::isTransparent(image) && gif.SColorMap != nullptr)
                paintColour_ = backgroundColour(gif);
            canvas->eraseColor(paintColour_);
            // If frame 0 itself restores to previous, this erased backup is what comes back;
            // without a buffer the call does nothing.
            backup_.eraseColor(paintColour_);
        } else {
            // Runs even when the previous frame was skipped, because its disposal still changes
            // the canvas that later frames build on.
            disposeBefore(gif, i, canvas);
        }
        // An intermediate frame that is cleared again at once is not worth drawing.
        if (i == end || !GifFrameControl::isClearedAfterShowing(image)) drawFrame(gif, image, canvas);
    }
    lastDrawnFrame_ = end;
    return true;
}

bool GifCompositor::prepareCanvas(Bitmap* canvas, int screenWidth, int screenHeight) {
    // allocateBitmap expects a bitmap without a buffer. The canvas already has its size from
    // compose, and on failure neither bitmap keeps a buffer.
    canvas->resetBitmap();
    backup_.resetBitmap();
    backup_.setSize(screenWidth, screenHeight);
    // Only restore-to-previous ever reads the backup, so most GIFs need none.
    if (canvas->allocateBitmap() && (!usesRestoreToPrevious_ || backup_.allocateBitmap())) return true;
    canvas->resetBitmap();
    backup_.resetBitmap();
    return false;
}

Rgba GifCompositor::backgroundColour(const GifFileType& gif) {
    const ColorMapObject* map = gif.SColorMap;
    // An index outside the map gives transparent black instead of reading past the colours.
    if (map == nullptr || map->Colors == nullptr || gif.SBackGroundColor < 0 || gif.SBackGroundColor >= map->ColorCount)
        return Rgba{};
    const GifColorType& c = map->Colors[gif.SBackGroundColor];
    return Rgba{c.Red, c.Green, c.Blue, 255};
}

void GifCompositor::disposeBefore(const GifFileType& gif, int next, Bitmap* canvas) {
    const SavedImage& prevFrame = gif.SavedImages[next - 1];
    const SavedImage& nextFrame = gif.SavedImages[next];
    const int method = GifFrameControl::disposal(prevFrame);
    if (disposalClearsFrame(method)) {
        const GifImageDesc& p = prevFrame.ImageDesc;
        const GifImageDesc& n = nextFrame.ImageDesc;
        // An opaque next frame that encloses the old one paints over it, so clearing can be
        // skipped: a 20 x 20 frame at (10, 10) lies inside a 50 x 50 frame at (0, 0).
        const bool covers = n.Left <= p.Left && p.Left + p.Width <= n.Left + n.Width && n.Top <= p.Top &&
                            p.Top + p.Height <= n.Top + n.Height;
        if (GifFrameControl::isTransparent(nextFrame) || !covers) {
            // Swapping restores the saved pixels without a copy. The backup then holds outdated
            // pixels, but it is read again only after a later restore-to-previous frame has
            // refreshed it below or frame 0 has erased it.
            if (method == DISPOSE_PREVIOUS)
                canvas->swap(&backup_);
            else
                fillRect(canvas, p, Bitmap::packPixel(paintColour_));
        }
    }
    // Saved after the previous frame's disposal and before the next frame is drawn, so the copy is
    // exactly the state to return to. Both buffers have the same size from prepareCanvas.
    if (GifFrameControl::disposal(nextFrame) == DISPOSE_PREVIOUS && backup_.hasData())
        std::memcpy(backup_.getRGBA(), canvas->getRGBA(), static_cast<size_t>(canvas->getByteLength()));
}

void GifCompositor::fillRect(Bitmap* canvas, const GifImageDesc& rect, uint32_t colour) {
    const ClippedSize size = clip(rect, canvas->width(), canvas->height());
    if (size.empty()) return;
    for (int row = 0; row < size.height; ++row) {
        uint32_t* dst = canvas->getAddr(rect.Left, rect.Top + row);
        std::fill(dst, dst + size.width, colour);
    }
}

void GifCompositor::drawFrame(const GifFileType& gif, const SavedImage& frame, Bitmap* canvas) {
    const ColorMapObject* map = frame.ImageDesc.ColorMap ? frame.ImageDesc.ColorMap : gif.SColorMap;
    // A frame without a usable map or raster is left undrawn, yet compose still counts it as
    // shown.
    if (map == nullptr || map->Colors == nullptr || map->BitsPerPixel < 1 || map->BitsPerPixel > 8 ||
        map->ColorCount != (1 << map->BitsPerPixel) || frame.RasterBits == nullptr)
        return;
    const GifImageDesc& rect = frame.ImageDesc;
    const ClippedSize size = clip(rect, canvas->width(), canvas->height());
    if (size.empty()) return;
    // Indices at or beyond the map, like the transparent one, leave the canvas alone.
    uint32_t palette[256];
    // Guards palette, whose entries beyond ColorCount are never set; a raster byte can reach 255
    // even with a map of 4 colours.
    bool paints[256] = {};
    for (int p = 0; p < map->ColorCount; ++p) {
        const GifColorType& c = map->Colors[p];
        palette[p] = Bitmap::packPixel(Rgba{c.Red, c.Green, c.Blue, 255});
        paints[p] = true;
    }
    const int transparent = GifFrameControl::transparentIndex(frame);
    // The index comes from a single byte, so it fits the 256 entries even when it lies beyond the
    // map.
    if (transparent >= 0) paints[transparent] = false;
    const GifByteType* src = frame.RasterBits;
    // The source advances by the full frame width, not the clipped one: with 30 columns cut to 20,
    // the last 10 of each row are passed over.
    for (int row = 0; row < size.height; ++row, src += rect.Width) {
        uint32_t* dst = canvas->getAddr(rect.Left, rect.Top + row);
        for (int col = 0; col < size.width; ++col) {
            const GifByteType p = src[col];
            dst[col] = paints[p] ? palette[p] : dst[col];
        }
    }
}
