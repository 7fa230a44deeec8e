#pragma once
// A child often writes two strokes without lifting the pen (口's last two, 几's
// turn), or lifts it halfway through one. The order-free pairing sees one of
// the two as unpaired; this second look pairs a stroke with two consecutive
// strokes of the other side instead, when their joined line fits it.

#include <vector>

namespace strokes {

class JoinedStrokes {
public:
    /// Strokes as WritingShape keeps them (kPoints x/y pairs each). `cost` is
    /// the pairing's matrix (drawn rows by expected columns), `rowPartner` its
    /// solution; a stroke left alone costs `alone`, a stroke fitting the other
    /// backwards costs `reversed` more. Returns how much cheaper the pairing
    /// gets (0 or more) and records each joined pair in `rowPartner`.
    static double saving(const float* drawn, int rows, const float* expected, int cols, const std::vector<float>& cost,
                         float alone, float reversed, std::vector<int>& rowPartner);
};

} // namespace strokes
