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

// Points past this many units from the grid's origin are held there, and
// points that are no numbers are left out, so no sum below overflows.
constexpr double kFarthest = 1e6;

// A shaky finger's line, evened: resampled along its length, then each point
// the mean of its neighbours within kSmoothReach (fewer near the ends, so the
// ends stay put). Without it a wobble turns every segment of the coarse
// signature another way. The medians go the same way, so corners round alike.
constexpr int kSmoothPoints = 32;
constexpr int kSmoothReach = 2;

Polyline smoothed(const Polyline& line) {
    if (line.size() < 3) return line;
    const Polyline even = StrokeGeometry::resample(line, kSmoothPoints);
    const int n = static_cast<int>(even.size());
    Polyline out(even.size());
    for (int i = 0; i < n; ++i) {
        const int reach = std::min({kSmoothReach, i, n - 1 - i});
        Point sum;
        for (int j = i - reach; j <= i + reach; ++j) {
            sum.x += even[static_cast<size_t>(j)].x;
            sum.y += even[static_cast<size_t>(j)].y;
        }
        out[static_cast<size_t>(i)] = {sum.x / (2 * reach + 1), sum.y / (2 * reach + 1)};
    }
    return out;
}

std::vector<Polyline> sane(const std::vector<Polyline>& strokes) {
    std::vector<Polyline> out;
    out.reserve(strokes.size());
    for (const Polyline& stroke : strokes) {
        Polyline kept;
        kept.reserve(stroke.size());
        for (const Point& p : stroke)
            if (std::isfinite(p.x) && std::isfinite(p.y))
                kept.push_back({std::clamp(p.x, -kFarthest, kFarthest), std::clamp(p.y, -kFarthest, kFarthest)});
        out.push_back(smoothed(kept));
    }
    return out;
}

struct Spread {
    Point centre;
    double width = 0, height = 0; // 0: no ink, only taps
};

// The ink's centre and the width and height a uniform spread of its standard
// deviation would cover (sqrt(12) deviations), each stroke weighing by its
// length, the narrower side at least kThinSide of the wider as for the box.
Spread inkSpread(const std::vector<Polyline>& strokes) {
    double weight = 0, sumX = 0, sumY = 0, sumXX = 0, sumYY = 0;
    for (const Polyline& stroke : strokes) {
        const double length = StrokeGeometry::length(stroke);
        if (length <= 0) continue;
        for (const Point& p : StrokeGeometry::resample(stroke, kSignaturePoints)) {
            weight += length;
            sumX += length * p.x;
            sumY += length * p.y;
            sumXX += length * p.x * p.x;
            sumYY += length * p.y * p.y;
        }
    }
    Spread spread;
    if (weight <= 0) return spread;
    spread.centre = {sumX / weight, sumY / weight};
    const double width = std::sqrt(12 * std::max(0.0, sumXX / weight - spread.centre.x * spread.centre.x));
    const double height = std::sqrt(12 * std::max(0.0, sumYY / weight - spread.centre.y * spread.centre.y));
    const double wider = std::max({width, height, 1e-6});
    spread.width = std::max(width, kThinSide * wider);
    spread.height = std::max(height, kThinSide * wider);
    return spread;
}

} // namespace

WritingShape::WritingShape(const std::vector<Polyline>& drawn) {
    const std::vector<Polyline> strokes = sane(drawn);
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
    const double boxWidth = std::max(maxX - minX, kThinSide * side);
    const double boxHeight = std::max(maxY - minY, kThinSide * side);
    aspect_ = static_cast<float>(std::log(boxWidth / boxHeight));
    // Half the bounding box, half the spread of the ink: a forgotten or
    // overlong stroke at the edge moves the box but hardly the ink.
    const Spread ink = inkSpread(strokes);
    const Point centre{(minX + maxX + ink.centre.x * 2) / 4, (minY + maxY + ink.centre.y * 2) / 4};
    const double width = ink.width > 0 ? (boxWidth + ink.width) / 2 : boxWidth;
    const double height = ink.height > 0 ? (boxHeight + ink.height) / 2 : boxHeight;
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
