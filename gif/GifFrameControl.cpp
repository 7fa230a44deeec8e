/*
 * Reads delay, transparency and disposal straight from the raw extension blocks of a decoded
 * frame, keeping no state. The delay comes from the first control block, while the other queries
 * accept only blocks of exactly four bytes, so they can draw on different blocks of the same
 * frame.
 */
#include "gif/GifFrameControl.h"

namespace {

// Graphic control extension body:
//   byte 0: packed flags (bit 0 transparent colour present, bits 2-4 disposal)
//   bytes 1-2: delay in hundredths of a second, low byte first
//   byte 3: transparent colour index
constexpr int kControlFunction = GRAPHICS_EXT_FUNC_CODE;

bool isFourByteControl(const ExtensionBlock& block) {
    return block.Function == kControlFunction && block.ByteCount == 4 && block.Bytes != nullptr;
}

int disposalOf(const ExtensionBlock& block) {
    // A flags byte of 0x0D gives 3, which is DISPOSE_PREVIOUS, and its lowest bit also marks a
    // transparent colour.
    return (block.Bytes[0] >> 2) & 0x07;
}

} // namespace

uint32_t GifFrameControl::delayMs(const SavedImage& frame) {
    for (int i = 0; i < frame.ExtensionBlockCount; ++i) {
        const ExtensionBlock& block = frame.ExtensionBlocks[i];
        if (block.Function != kControlFunction) continue;
        // The first control block settles the delay even when it is too short; later ones are not
        // consulted.
        if (block.ByteCount < 4 || block.Bytes == nullptr) return kMinimumDelayMs;
        // Bytes 0x2C and 0x01 make 300 hundredths, so 3000 ms. The largest value, 655350 ms, fits
        // easily.
        const uint32_t hundredths = static_cast<uint32_t>(block.Bytes[2]) << 8 | block.Bytes[1];
        const uint32_t ms = hundredths * 10;
        // A stored delay of 3 hundredths is 30 ms and is raised to 50.
        return ms <= kMinimumDelayMs ? kMinimumDelayMs : ms;
    }
    return kMinimumDelayMs;
}

const ExtensionBlock* GifFrameControl::lastFourByteBlock(const SavedImage& frame) {
    const ExtensionBlock* found = nullptr;
    for (int i = 0; i < frame.ExtensionBlockCount; ++i) {
        if (isFourByteControl(frame.ExtensionBlocks[i])) found = &frame.ExtensionBlocks[i];
    }
    return found;
}

bool GifFrameControl::isTransparent(const SavedImage& frame) {
    const ExtensionBlock* block = lastFourByteBlock(frame);
    return block != nullptr && (block->Bytes[0] & 0x01) != 0;
}

int GifFrameControl::disposal(const SavedImage& frame) {
    const ExtensionBlock* block = lastFourByteBlock(frame);
    return block == nullptr ? 0 : disposalOf(*block);
}

int GifFrameControl::transparentIndex(const SavedImage& frame) {
    int index = -1;
    for (int i = 0; i < frame.ExtensionBlockCount; ++i) {
        const ExtensionBlock& block = frame.ExtensionBlocks[i];
        // An unflagged block does not cancel an earlier index, so this can return an index while
        // isTransparent, which looks at the last block alone, says false.
        if (isFourByteControl(block) && (block.Bytes[0] & 0x01) != 0) index = block.Bytes[3];
    }
    return index;
}

// Unlike disposal(), one clearing block is enough here, even if a later block asks for something
// else.
bool GifFrameControl::isClearedAfterShowing(const SavedImage& frame) {
    for (int i = 0; i < frame.ExtensionBlockCount; ++i) {
        const ExtensionBlock& block = frame.ExtensionBlocks[i];
        if (!isFourByteControl(block)) continue;
        const int method = disposalOf(block);
        if (method == DISPOSE_BACKGROUND || method == DISPOSE_PREVIOUS) return true;
    }
    return false;
}
