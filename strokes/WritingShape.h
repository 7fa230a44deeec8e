#pragma once
// A writing (or a character's medians) as the recogniser compares it: brought
// to a unit square by its own extent (its bounding box and the spread of its
// ink), so a character drawn small or off-centre on the pad meets the stored
// one at the same size and place, and
// each stroke resampled to a few evenly spaced points, so the pen's sampling
// does not matter.

#include "strokes/StrokeGeometry.h"

#include <array>
#include <cstddef>
#include <vector>

namespace strokes {

class WritingShape {
public:
    /// Points kept of each stroke.
    static constexpr int kPoints = 8;
    /// Floats one stroke takes: x and y of each point.
    static constexpr int kStrokeFloats = 2 * kPoints;
    /// Cells of the coarse signature: a 3 x 3 grid of places, 4 line
    /// orientations in each (direction-free, so a reversed stroke looks alike).
    static constexpr int kSignatureSize = 36;
    using Signature = std::array<float, kSignatureSize>;

    /// Normalises `drawn`; strokes without a finite point are left out.
    explicit WritingShape(const std::vector<Polyline>& drawn);

    /// Strokes kept.
    size_t strokeCount() const { return points_.size() / kStrokeFloats; }
    /// The `kPoints` x/y pairs of stroke `i`, first point first.
    const float* stroke(size_t i) const { return points_.data() + i * kStrokeFloats; }
    /// The length of stroke `i` in the unit square.
    float strokeLength(size_t i) const { return lengths_[i]; }
    /// Every stroke's length, in order.
    const std::vector<float>& lengths() const { return lengths_; }
    /// Every stroke's points, one stroke after another.
    const std::vector<float>& points() const { return points_; }
    /// Log of the width-to-height ratio, bounded so thin characters (一, 丨) stay comparable.
    float aspect() const { return aspect_; }
    /// Where the ink lies and which way it runs, summing to 1 (all zero for a tap).
    const Signature& signature() const { return signature_; }

private:
    void addToSignature(const Polyline& normalised);

    std::vector<float> points_;
    std::vector<float> lengths_;
    float aspect_ = 0;
    Signature signature_{};
};

} // namespace strokes
