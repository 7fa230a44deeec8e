#pragma once

#include <vector>

namespace strokes {

/// A point in the stroke data's grid: 1024 units a side, y up.
struct Point {
    double x = 0;
    double y = 0;
};

/// A stroke as a pen (or the data's centre line) traces it, first point first.
using Polyline = std::vector<Point>;

/// The measurements the matcher takes of a stroke.
class StrokeGeometry {
public:
    /// Sum of the segment lengths.
    static double length(const Polyline& line);
    /// Mean of the points of an evenly resampled line (so dense sampling at
    /// one end does not pull it there); the single point for a tap.
    static Point centroid(const Polyline& line);
    /// `count` points evenly spaced along the line's length, both ends kept.
    /// A line of one point (or of zero length) gives that point `count` times.
    static Polyline resample(const Polyline& line, int count);
    /// The same points, last first.
    static Polyline reversed(const Polyline& line);
    /// Mean distance between corresponding points of two lines of equal size.
    static double meanDistance(const Polyline& a, const Polyline& b);
};

} // namespace strokes
