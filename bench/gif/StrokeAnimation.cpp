/*
 * Builds small palette GIFs in memory with giflib and writes them to disk. encode keeps one
 * full-size canvas of palette indices, stamps a brush disc on it for each step, and emits just the
 * rectangle around the brush's last move. Each frame relies on the ones before it staying on
 * screen, so the frames must be written in order. writeSet uses the file's index as the seed, so a
 * given set of arguments produces the same strokes on each run.
 */
#include "bench/gif/StrokeAnimation.h"

#include <gif_lib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

namespace {

// Palette: 0 paper, 1 guide lines, 2..15 ink from light to full.
constexpr int kPaper = 0;
constexpr int kGuide = 1;
// Together with the two indices before the ink this must fill the 16-entry palette exactly;
// palette() and encode() both hard-code that 16.
constexpr int kInkShades = 14;
constexpr int kBrushRadius = 9;

// Closes the encoder on the early returns of encode(), where the result of closing no longer
// matters.
struct EncoderCloser {
    void operator()(GifFileType* gif) const {
        int error = 0;
        EGifCloseFile(gif, &error);
    }
};
struct MapDeleter {
    void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};

// Output callback for giflib: UserData is the vector given to EGifOpen. Returning len reports the
// whole chunk as written.
int appendBytes(GifFileType* gif, const GifByteType* bytes, int len) {
    static_cast<std::vector<uint8_t>*>(gif->UserData)
        ->insert(static_cast<std::vector<uint8_t>*>(gif->UserData)->end(), bytes, bytes + len);
    return len;
}

std::vector<GifColorType> palette() {
    std::vector<GifColorType> colours(16);
    colours[kPaper] = {255, 255, 255};
    colours[kGuide] = {230, 200, 200};
    for (int i = 0; i < kInkShades; ++i) {
        // Shades run from 220 at i = 0 down to 220 - 13 * 16 = 12 at i = 13, so the value stays
        // within a byte.
        const auto v = static_cast<GifByteType>(220 - i * 16);
        colours[2 + i] = {v, static_cast<GifByteType>(v / 4), static_cast<GifByteType>(v / 4)};
    }
    return colours;
}

// The sheet: paper with the two diagonals and the two centre lines.
std::vector<uint8_t> sheet() {
    std::vector<uint8_t> px(StrokeAnimation::kSize * StrokeAnimation::kSize, kPaper);
    const int n = StrokeAnimation::kSize;
    for (int i = 0; i < n; ++i) {
        px[(n / 2) * n + i] = kGuide;
        px[i * n + n / 2] = kGuide;
        px[i * n + i] = kGuide;
        px[i * n + (n - 1 - i)] = kGuide;
    }
    return px;
}

struct Point {
    float x, y;
};

// Brush position at step k of `steps`, on one of three strokes picked by the seed.
Point brushAt(unsigned seed, int k, int steps) {
    // t * 3 splits the run into three strokes, and u is the progress within the current one. With
    // seed 0, k = 23 and steps = 47, t is 0.5, stroke 1 and u 0.5, which gives the point (118,
    // 128). The max avoids dividing by zero when steps is 1.
    const float t = static_cast<float>(k) / static_cast<float>(std::max(1, steps - 1));
    const int stroke = static_cast<int>(t * 3.0f) % 3;
    const float u = t * 3.0f - static_cast<float>(stroke);
    const float s = static_cast<float>(seed % 7) * 9.0f;
    // The seed rotates which stroke comes first, while s shifts the strokes by seed % 7, so seeds
    // 0 and 21 draw the same animation.
    switch ((stroke + seed) % 3) {
    case 0: return {40 + u * 176, 70 + s + u * 12};
    case 1: return {128 + s * 0.5f - u * 20, 30 + u * 196};
    default: return {60 + u * 130, 200 - u * 120 + s * 0.3f};
    }
}

// px is the whole sheet, not the cut-out: left and top serve both as the frame's position and as
// the offset into px. Passing no colour map makes the frame use the global one.
bool putFrame(GifFileType* gif, int left, int top, int w, int h, const std::vector<uint8_t>& px, int stride,
              int delay) {
    // Disposal mode 1 leaves the frame in place, which the partial rectangles that follow depend
    // on.
    const GraphicsControlBlock gcb{1, false, delay, NO_TRANSPARENT_COLOR};
    GifByteType ext[4];
    EGifGCBToExtension(&gcb, ext);
    if (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, ext) != GIF_OK) return false;
    if (EGifPutImageDesc(gif, left, top, w, h, false, nullptr) != GIF_OK) return false;
    std::vector<GifPixelType> row(w);
    for (int y = 0; y < h; ++y) {
        std::copy_n(px.begin() + (top + y) * stride + left, w, row.begin());
        if (EGifPutLine(gif, row.data(), w) != GIF_OK) return false;
    }
    return true;
}

} // namespace

std::vector<uint8_t> StrokeAnimation::encode(unsigned seed, int frames, int delayHundredths) {
    std::vector<uint8_t> out;
    int error = 0;
    // The encoder writes into out through a raw pointer, also while closing, so out has to be
    // declared before it.
    std::unique_ptr<GifFileType, EncoderCloser> gif(EGifOpen(&out, appendBytes, &error));
    std::vector<GifColorType> colours = palette();
    std::unique_ptr<ColorMapObject, MapDeleter> map(GifMakeMapObject(16, colours.data()));
    if (!gif || !map) return {};
    // Graphics control extensions belong to GIF89a, and the version must be set before the screen
    // descriptor writes the header.
    EGifSetGifVersion(gif.get(), true);
    if (EGifPutScreenDesc(gif.get(), kSize, kSize, 8, kPaper, map.get()) != GIF_OK) return {};
    std::vector<uint8_t> canvas = sheet();
    if (!putFrame(gif.get(), 0, 0, kSize, kSize, canvas, kSize, delayHundredths)) return {};
    for (int k = 1; k < frames; ++k) {
        const Point from = brushAt(seed, k - 1, frames - 1);
        const Point to = brushAt(seed, k, frames - 1);
        // The box spans the old and new brush positions plus the radius; right and bottom are
        // exclusive, hence the + 1. The clamps keep it on the sheet and at least one pixel wide
        // and high.
        const int left = std::clamp(static_cast<int>(std::min(from.x, to.x)) - kBrushRadius, 0, kSize - 1);
        const int top = std::clamp(static_cast<int>(std::min(from.y, to.y)) - kBrushRadius, 0, kSize - 1);
        const int right = std::clamp(static_cast<int>(std::max(from.x, to.x)) + kBrushRadius + 1, left + 1, kSize);
        const int bottom = std::clamp(static_cast<int>(std::max(from.y, to.y)) + kBrushRadius + 1, top + 1, kSize);
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x) {
                const float d = std::hypot(x - to.x, y - to.y);
                // Ink darkens towards the centre: at d = 8 the index is 2 + 3 = 5, and at d = 0
                // the 27 is capped at 13, giving 15. A new stamp overwrites older ink, even with a
                // lighter shade.
                if (d < kBrushRadius)
                    canvas[y * kSize + x] =
                        static_cast<uint8_t>(2 + std::min(kInkShades - 1, static_cast<int>((kBrushRadius - d) * 3)));
            }
        // The last frame holds for at least one second: a delay of 5 becomes 100, while 65535
        // stays.
        const int delay = k == frames - 1 ? std::max(100, delayHundredths) : delayHundredths;
        if (!putFrame(gif.get(), left, top, right - left, bottom - top, canvas, kSize, delay)) return {};
    }
    // Closing writes the GIF trailer, so it is done by hand to check the result; release() keeps
    // the deleter from closing again.
    GifFileType* raw = gif.release();
    if (EGifCloseFile(raw, &error) != GIF_OK) return {};
    return out;
}

std::vector<std::string> StrokeAnimation::writeSet(const std::string& dir, int count, int frames, int delayHundredths) {
    std::error_code ec;
    // The error code is not examined, because a missing directory shows up below as a stream that
    // failed to open.
    std::filesystem::create_directories(dir, ec);
    std::vector<std::string> paths;
    for (int i = 0; i < count; ++i) {
        const std::vector<uint8_t> bytes = encode(static_cast<unsigned>(i), frames, delayHundredths);
        const std::string path = dir + "/stroke_" + std::to_string(i) + ".gif";
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // One failure abandons the whole set and returns no paths, though files written earlier
        // stay on disk.
        if (bytes.empty() || !out) {
            std::fprintf(stderr, "gif bench: cannot write %s\n", path.c_str());
            return {};
        }
        paths.push_back(path);
    }
    return paths;
}
