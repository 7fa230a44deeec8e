#pragma once
// Writes stroke-order-like animations for the benchmarks: a 256 x 256 sheet
// with a guide grid, then one small changed rectangle per frame as a brush
// moves along a few strokes, with a small palette and no transparency.

#include <cstdint>
#include <string>
#include <vector>

class StrokeAnimation {
public:
    static constexpr int kSize = 256;

    /// The GIF bytes of animation number seed (each seed draws other strokes);
    /// every frame but the last shows for delayHundredths.
    static std::vector<uint8_t> encode(unsigned seed, int frames, int delayHundredths = 5);
    /// Writes `count` animations into dir; returns their paths (empty on failure, reported).
    static std::vector<std::string> writeSet(const std::string& dir, int count, int frames, int delayHundredths = 5);
};
