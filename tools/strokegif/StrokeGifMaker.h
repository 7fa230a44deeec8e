#pragma once

#include "tools/strokegif/StrokeCharacter.h"

#include <cstdint>
#include <string>
#include <vector>

namespace strokegif {

/// Turns a character's strokes into its stroke-order GIF.
class StrokeGifMaker {
public:
    static constexpr int kDefaultSize = 200;

    explicit StrokeGifMaker(int size = kDefaultSize) : size_(size) {}

    /// Renders every frame of the animation and encodes the GIF into `gif`.
    /// With a non-empty `pngPrefix` also writes each frame as
    /// `<pngPrefix>-NN.png` and all of them as `<pngPrefix>-sheet.png`.
    bool make(const StrokeCharacter& character, std::vector<uint8_t>& gif, std::string& error,
              const std::string& pngPrefix = {}) const;

private:
    int size_;
};

} // namespace strokegif
