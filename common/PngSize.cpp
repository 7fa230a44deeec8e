/*
 * Checks length, signature and chunk type before reading two big-endian numbers at offsets 16 and
 * 20.
 */
#include "common/PngSize.h"

namespace common {

namespace {

constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);

uint32_t bigEndian(std::string_view four) {
    uint32_t value = 0;
    // Unsigned first: a negative char would set all higher bits. 00 00 01 80 gives 384.
    for (const char c : four) value = value << 8 | static_cast<uint8_t>(c);
    return value;
}

} // namespace

std::optional<PngSize::Size> PngSize::of(std::string_view start) {
    if (start.size() < kHeaderBytes || start.substr(0, kSignature.size()) != kSignature ||
        start.substr(12, 4) != "IHDR")
        return std::nullopt;
    return Size{bigEndian(start.substr(16, 4)), bigEndian(start.substr(20, 4))};
}

} // namespace common
