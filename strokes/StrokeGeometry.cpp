/*
 * Measures and reshapes polylines without keeping state or changing its inputs. resample walks the
 * segments once to place evenly spaced points, and centroid averages such points.
 */
#include "strokes/StrokeGeometry.h"

#include <algorithm>
#include <cmath>

namespace strokes {
namespace {

// Plain square root rather than std::hypot: the grid's coordinates cannot
// overflow, and hypot's care for that made it most of the recogniser's build.
double distance(const Point& a, const Point& b) {
    const double dx = a.x - b.x, dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

} // namespace

double StrokeGeometry::length(const Polyline& line) {
    double total = 0;
    for (size_t i = 1; i < line.size(); ++i) total += distance(line[i - 1], line[i]);
    return total;
}

Point StrokeGeometry::centroid(const Polyline& line) {
    // An empty line yields the origin; resampling it would give no points to divide by.
    if (line.empty()) return {};
    const Polyline even = resample(line, 16);
    Point sum;
    for (const Point& p : even) {
        sum.x += p.x;
        sum.y += p.y;
    }
    return {sum.x / static_cast<double>(even.size()), sum.y / static_cast<double>(even.size())};
}

Polyline StrokeGeometry::resample(const Polyline& line, int count) {
    Polyline out;
    if (line.empty() || count <= 0) return out;
    out.reserve(static_cast<size_t>(count));
    const double total = length(line);
    // This also keeps a count of 1 from dividing by zero in the step below; it yields the first
    // point.
    if (total <= 0 || count == 1) {
        out.assign(static_cast<size_t>(count), line.front());
        return out;
    }
    // Five points over a length of 100 have four gaps of 25 and fall at 0, 25, 50, 75 and 100.
    const double step = total / (count - 1);
    size_t segment = 1;
    double walkedBefore = 0; // length of the line up to line[segment - 1]
    for (int i = 0; i < count; ++i) {
        const double wanted = std::min(total, step * i);
        // `wanted` never shrinks, so the walk need not go back, and stopping at the last segment
        // keeps line[segment] in range.
        while (segment + 1 < line.size() && walkedBefore + distance(line[segment - 1], line[segment]) < wanted) {
            walkedBefore += distance(line[segment - 1], line[segment]);
            ++segment;
        }
        const Point& a = line[segment - 1];
        const Point& b = line[segment];
        const double piece = distance(a, b);
        // Repeated points make a segment of no length, where the division would be 0 by 0.
        const double t = piece > 0 ? std::clamp((wanted - walkedBefore) / piece, 0.0, 1.0) : 0.0;
        out.push_back({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
    }
    // Rounding may leave the last point slightly off the end.
    out.back() = line.back();
    return out;
}

Polyline StrokeGeometry::reversed(const Polyline& line) {
    return Polyline(line.rbegin(), line.rend());
}

double StrokeGeometry::meanDistance(const Polyline& a, const Polyline& b) {
    // With unequal sizes, the surplus points of the longer line are ignored.
    const size_t n = std::min(a.size(), b.size());
    if (n == 0) return 0;
    double sum = 0;
    for (size_t i = 0; i < n; ++i) sum += distance(a[i], b[i]);
    return sum / static_cast<double>(n);
}

} // namespace strokes
