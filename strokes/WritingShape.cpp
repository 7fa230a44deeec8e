#include "strokes/WritingShape.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace strokes {
namespace {

// A side shorter than this part of the longer one is measured as this long,
// so the one stroke of 一 is not stretched to fill the square.
constexpr double kThinSide = 0.35;
// Points a stroke is cut into for its signature: finer than kPoints, so a
// short turn at a stroke's end still counts in its own orientation.
constexpr int kSignaturePoints = 17;

// Adds `weight` to the two cells nearest `value` on a line of `cells` cells
// spread over [0, 1], by how near each is (linear), so a stroke on a cell's
// edge does not jump from one cell to the other between two writings.
template <typename Add>
void spread(double value, int cells, double weight, Add add) {
    const double at = std::clamp(value * cells - 0.5, 0.0, cells - 1.0);
    const int low = std::min(static_cast<int>(at), cells - 1);
    const int high = std::min(low + 1, cells - 1);
    const double t = at - low;
    add(low, weight * (1 - t));
    if (high != low) add(high, weight * t);
}

} // namespace

WritingShape::WritingShape(const std::vector<Polyline>& strokes) {
    double minX = std::numeric_limits<double>::max(), minY = minX;
    double maxX = std::numeric_limits<double>::lowest(), maxY = maxX;
    for (const Polyline& stroke : strokes)
        for (const Point& p : stroke) {
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
    if (minX > maxX) return;
    const double side = std::max({maxX - minX, maxY - minY, 1e-6});
    const double width = std::max(maxX - minX, kThinSide * side);
    const double height = std::max(maxY - minY, kThinSide * side);
    aspect_ = static_cast<float>(std::log(width / height));
    const Point centre{(minX + maxX) / 2, (minY + maxY) / 2};
    for (const Polyline& stroke : strokes) {
        if (stroke.empty()) continue;
        Polyline normalised;
        normalised.reserve(stroke.size());
        for (const Point& p : stroke)
            normalised.push_back({0.5 + (p.x - centre.x) / width, 0.5 + (p.y - centre.y) / height});
        for (const Point& p : StrokeGeometry::resample(normalised, kPoints)) {
            points_.push_back(static_cast<float>(p.x));
            points_.push_back(static_cast<float>(p.y));
        }
        addToSignature(normalised);
    }
    float total = 0;
    for (float cell : signature_) total += cell;
    if (total > 0)
        for (float& cell : signature_) cell /= total;
}

void WritingShape::addToSignature(const Polyline& normalised) {
    const Polyline even = StrokeGeometry::resample(normalised, kSignaturePoints);
    lengths_.push_back(static_cast<float>(StrokeGeometry::length(even)));
    for (size_t i = 1; i < even.size(); ++i) {
        const double dx = even[i].x - even[i - 1].x;
        const double dy = even[i].y - even[i - 1].y;
        const double length = std::sqrt(dx * dx + dy * dy);
        if (length <= 0) continue;
        // Which way the segment runs, folded to a half turn, as a diamond
        // angle (0 along x, 2 along y, 4 back along x): no trigonometry, and
        // the same for the drawing and the characters, which is all it needs.
        const double fx = dy < 0 ? -dx : dx, fy = std::fabs(dy);
        const double turn = 2 * (1 - fx / (std::fabs(fx) + fy));
        const int low = static_cast<int>(turn) % 4;
        const double t = turn - std::floor(turn);
        const double mx = (even[i].x + even[i - 1].x) / 2;
        const double my = (even[i].y + even[i - 1].y) / 2;
        spread(mx, 3, length, [&](int column, double wx) {
            spread(my, 3, wx, [&](int row, double w) {
                float* cell = &signature_[static_cast<size_t>((row * 3 + column) * 4)];
                cell[low] += static_cast<float>(w * (1 - t));
                cell[(low + 1) % 4] += static_cast<float>(w * t);
            });
        });
    }
}

} // namespace strokes
