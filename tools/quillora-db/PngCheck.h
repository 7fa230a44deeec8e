#pragma once
// Whether bytes that an archive calls a sheet really are one: a PNG whose
// every row decodes and whose chunks all pass their checksums. The picture's
// size is bounded before its rows are read, and rows are decoded one at a
// time, so a hostile header cannot make the check allocate its pixels.

#include <cstdint>
#include <string>
#include <string_view>

class PngCheck {
public:
    /// Why `bytes` are not a PNG of at most `maximumSide` pixels each way
    /// that decodes completely ("not a PNG", "8000 x 90000 pixels, larger
    /// than a sheet", "does not decode: ..."); empty when they are one.
    static std::string problem(std::string_view bytes, uint32_t maximumSide);
};
