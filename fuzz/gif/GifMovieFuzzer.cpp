// Loads arbitrary bytes as a GIF and walks the timeline the way the player
// and the export tool do: frame boundaries forwards, then jumps backwards and
// across the loop, checking the canvas after each step. The inputs are
// mutated block by block (fuzz/gif/GifStructure), so they stay GIFs the
// decoder reads through while their fields change.
#include "fuzz/gif/GifStructure.h"
#include "gif/GIFMovieData.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

namespace {

// Enough boundaries to reach deep frames without making one input slow.
constexpr int kMaxBoundaries = 48;

void checkCanvas(GIFMovieData& movie, Bitmap* bm) {
    if (bm == nullptr) return;
    if (!bm->isValid() || bm->width() != movie.width() || bm->height() != movie.height()) __builtin_trap();
    const int frame = movie.lastDrawnFrameIndex();
    if (frame < 0 || frame >= movie.imageCount()) __builtin_trap();
    // Touch the first and last pixel so a short buffer shows up under ASan.
    volatile uint32_t first = bm->getRGBA()[0];
    volatile uint32_t last = bm->getRGBA()[bm->getPixelLenth() - 1];
    (void)first;
    (void)last;
}

std::vector<uint32_t> timesToVisit(GIFMovieData& movie, const uint8_t* data, size_t size) {
    std::vector<uint32_t> times;
    const uint32_t total = movie.duration();
    uint32_t end = 0;
    const int boundaries = std::min(movie.imageCount(), kMaxBoundaries);
    for (int i = 0; i < boundaries; ++i) {
        end += movie.frameDelayMs(i);
        times.push_back(end);
        times.push_back(end + 1);
    }
    times.insert(times.end(), {total, total + 1, 2 * total + 7, 2 * total, total - 1, 1, total / 2});
    // The tail of the input picks a few more times, so mutations reach them.
    for (size_t i = size >= 8 ? size - 8 : 0; i + 1 < size; i += 2)
        times.push_back(static_cast<uint32_t>(data[i]) << 8 | data[i + 1]);
    return times;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    GIFMovieData movie;
    if (!movie.initWithData(data, size)) return 0;
    movie.setTime(0);
    checkCanvas(movie, movie.bitmap());
    for (uint32_t t : timesToVisit(movie, data, size)) {
        movie.setTime(t);
        checkCanvas(movie, movie.bitmap());
    }
    for (int step = 0; step < 8; ++step) {
        if (movie.appendTime(37)) checkCanvas(movie, movie.bitmap());
    }
    return 0;
}

namespace {

// Most inputs keep a small logical screen: every input composes its frames
// dozens of times, and a screen of millions of pixels (the limits allow 16.7
// million) slows the whole run a hundredfold under the sanitizers. One in
// eight keeps its size, so the large-canvas paths stay in reach.
void keepScreenSmall(uint8_t* data, size_t size, std::mt19937& random) {
    if (size < 10 || data[0] != 'G' || random() % 8 == 0) return;
    const uint32_t width = data[6] | data[7] << 8;
    const uint32_t height = data[8] | data[9] << 8;
    if (width * height <= 65536) return;
    data[6] = static_cast<uint8_t>(1 + random() % 64);
    data[7] = 0;
    data[8] = static_cast<uint8_t>(1 + random() % 64);
    data[9] = 0;
}

size_t mutateGif(uint8_t* data, size_t size, size_t maxSize, std::mt19937& random) {
    // A share of plain byte mutations reaches what the block structure cannot
    // express (broken headers, stray bytes between blocks).
    if (random() % 4 == 0) return LLVMFuzzerMutate(data, size, maxSize);
    std::optional<GifStructure> gif = GifStructure::parse(data, size);
    if (!gif) return LLVMFuzzerMutate(data, size, maxSize);
    for (unsigned round = 1 + random() % 3; round > 0; --round) gif->mutate(random, LLVMFuzzerMutate);
    const GifStructure::Bytes bytes = gif->serialize();
    if (bytes.size() > maxSize) return LLVMFuzzerMutate(data, size, maxSize);
    std::copy(bytes.begin(), bytes.end(), data);
    return bytes.size();
}

} // namespace

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int seed) {
    std::mt19937 random(seed);
    const size_t mutated = mutateGif(data, size, maxSize, random);
    keepScreenSmall(data, mutated, random);
    return mutated;
}
