#pragma once
// Stroke boundaries carried inside a stroke-order GIF: an application
// extension with our own identifier, which other GIF readers skip. Its data
// sub-blocks, joined, hold a little-endian 16-bit count followed by that many
// little-endian 32-bit times in milliseconds: for stroke k, the end of the
// first frame that shows stroke k finished, so the player shows the stroke
// finished at exactly that time.

#include <gif_lib.h>

#include <cstdint>
#include <vector>

class GifStrokeMarks {
public:
    /// The 8-byte application identifier and 3-byte authentication code.
    static constexpr char kIdentifier[] = "QUILLORASTK";
    static constexpr int kIdentifierLength = 11;

    /// The joined data of the extension for these times (the writer splits
    /// it into sub-blocks of at most 255 bytes).
    static std::vector<uint8_t> payload(const std::vector<uint32_t>& strokeEndsMs);

    /// The times recorded in a decoded GIF, in stroke order; empty when the
    /// file has no such extension or it is damaged (a length that disagrees
    /// with its count, times that do not rise, a time past the loop).
    static std::vector<uint32_t> read(const GifFileType& gif, uint64_t loopMs);

private:
    static bool isOurLeader(const ExtensionBlock& block);
    static std::vector<uint32_t> readFrom(const ExtensionBlock* blocks, int count, uint64_t loopMs);
    static std::vector<uint32_t> parse(const std::vector<uint8_t>& data, uint64_t loopMs);
};
