#pragma once
// Measures of a stroke's drawn shape, read from its median (1024 grid, y
// up), that tell apart strokes a stroke table writes with one letter: a
// sharp corner (竖折 in 山) from a rounded turn (竖弯 in 四), a flat bowl
// (卧钩 in 心) from a slanting hook (斜钩 in 戈), a bottom that runs level
// (横折弯钩 in 九) from one that keeps slanting (横斜钩 in 风).

#include "tools/contentlib/RadicalBoxes.h"

namespace content {

class StrokeShape {
public:
    /// Resamples the median every `step` units along its length.
    explicit StrokeShape(const StrokeMedian& median, double step = 4.0);

    /// The largest change of direction, in degrees, over any stretch of
    /// `window` units of the stroke: about 90 at a sharp right-angled corner,
    /// much less where the same turn is spread over a curve.
    double sharpestTurn(double window = 24.0) const;
    /// sharpestTurn over the stroke after its first corner (the part after
    /// the first stretch running down), for strokes with two corners.
    double sharpestTurnAfterFirstCorner(double window = 24.0) const;
    /// Length of the stretch before the first corner (the first stretch
    /// running down) and after it, for a stroke of one corner.
    std::pair<double, double> legsAroundCorner() const;
    /// Of the stroke after its first corner and before its closing hook: how
    /// much runs level to the right (within 20 degrees), as a fraction of the
    /// stroke's height.
    double levelRunAfterCorner() const;
    /// Mean direction, in degrees (0 right, 90 up), of the last quarter of
    /// the stroke before its closing hook.
    double directionBeforeHook() const;
    /// Height the stroke gains from its start to its end (negative: it falls).
    double rise() const;
    /// True when there are too few points to judge.
    bool empty() const { return points_.size() < 3; }

private:
    /// Index of the first resampled piece running down (steeper than 45 degrees).
    size_t firstDescent() const;
    /// One past the last piece before the closing hook (pieces rising steeply at the end).
    size_t hookStart() const;
    double maxTurnBetween(size_t from, size_t to, double window) const;

    double step_;
    std::vector<std::pair<double, double>> points_;
    std::vector<double> directions_; ///< degrees, one per piece between two points
};

} // namespace content
