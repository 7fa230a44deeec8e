#pragma once
// What a frame's graphic control extension blocks mean for each purpose.
// A frame may carry several such blocks, and each purpose reads them its own
// way (the first block for the delay, the last exact 4-byte block for the
// flag and disposal, every flagged block for the index), so one decoded
// "control block" per frame would not do.

#include <gif_lib.h>

#include <cstdint>

class GifFrameControl {
public:
    /// Delay used for frames without a usable block and for short delays.
    static constexpr uint32_t kMinimumDelayMs = 50;

    /// How long the frame shows, in milliseconds, from its first control block.
    static uint32_t delayMs(const SavedImage& frame);
    /// Transparency flag of the frame's last exact 4-byte control block.
    static bool isTransparent(const SavedImage& frame);
    /// Disposal method (0..7) of the frame's last exact 4-byte control block.
    static int disposal(const SavedImage& frame);
    /// Transparent colour index from the last flagged 4-byte block, -1 when none.
    static int transparentIndex(const SavedImage& frame);
    /// True when any 4-byte control block asks for DISPOSE_BACKGROUND or DISPOSE_PREVIOUS, i.e. the
    /// frame is cleared again as soon as the next one is drawn.
    static bool isClearedAfterShowing(const SavedImage& frame);

private:
    static const ExtensionBlock* lastFourByteBlock(const SavedImage& frame);
};
