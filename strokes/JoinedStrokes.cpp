#include "strokes/JoinedStrokes.h"

#include "strokes/StrokeGeometry.h"
#include "strokes/WritingShape.h"

#include <algorithm>
#include <cmath>

namespace strokes {
namespace {

float length(float dx, float dy) {
    return std::sqrt(dx * dx + dy * dy);
}

constexpr int kPoints = WritingShape::kPoints;
// What taking two strokes for one costs on top of the fit, in parts of the
// unit square: without it every character a stroke more or less than the
// drawing would join its way to a fit as good as the right one's.
constexpr double kJoinPenalty = 0.25;

// Strokes `first` and `first + 1` of `strokes` as one line, resampled.
std::vector<float> joined(const float* strokes, int first) {
    Polyline line;
    for (int k = 0; k < 2 * kPoints; ++k) {
        const float* p = strokes + (first * kPoints + k) * 2;
        line.push_back({p[0], p[1]});
    }
    std::vector<float> out;
    for (const Point& p : StrokeGeometry::resample(line, kPoints)) {
        out.push_back(static_cast<float>(p.x));
        out.push_back(static_cast<float>(p.y));
    }
    return out;
}

float distance(const float* a, const float* b, float reversed) {
    float forwards = 0, backwards = 0;
    for (int k = 0; k < kPoints; ++k) {
        const int j = kPoints - 1 - k;
        forwards += length(a[2 * k] - b[2 * k], a[2 * k + 1] - b[2 * k + 1]);
        backwards += length(a[2 * k] - b[2 * j], a[2 * k + 1] - b[2 * j + 1]);
    }
    return std::min(forwards, backwards + reversed * kPoints) / kPoints;
}

} // namespace

double JoinedStrokes::saving(const float* drawn, int rows, const float* expected, int cols,
                             const std::vector<float>& cost, float alone, float reversed,
                             std::vector<int>& rowPartner) {
    std::vector<int> colPartner(static_cast<size_t>(cols), -1);
    for (int r = 0; r < rows; ++r)
        if (rowPartner[static_cast<size_t>(r)] >= 0)
            colPartner[static_cast<size_t>(rowPartner[static_cast<size_t>(r)])] = r;
    const auto pairCost = [&](int r, int c) { return cost[static_cast<size_t>(r * cols + c)]; };
    double total = 0;

    // One drawn stroke over expected strokes c and c + 1.
    for (int c = 0; c + 1 < cols; ++c) {
        const int a = colPartner[static_cast<size_t>(c)], b = colPartner[static_cast<size_t>(c + 1)];
        if ((a >= 0) == (b >= 0)) continue;
        const int r = a >= 0 ? a : b;
        const std::vector<float> line = joined(expected, c);
        const double before = pairCost(r, a >= 0 ? c : c + 1) + alone;
        const double after = distance(drawn + r * 2 * kPoints, line.data(), reversed) + kJoinPenalty;
        if (after >= before) continue;
        total += before - after;
        colPartner[static_cast<size_t>(c)] = colPartner[static_cast<size_t>(c + 1)] = r;
        rowPartner[static_cast<size_t>(r)] = c;
        ++c;
    }
    // Drawn strokes r and r + 1 over one expected stroke.
    for (int r = 0; r + 1 < rows; ++r) {
        const int a = rowPartner[static_cast<size_t>(r)], b = rowPartner[static_cast<size_t>(r + 1)];
        if ((a >= 0) == (b >= 0)) continue;
        const int c = a >= 0 ? a : b;
        if (colPartner[static_cast<size_t>(c)] != (a >= 0 ? r : r + 1)) continue; // part of a joined pair already
        const std::vector<float> line = joined(drawn, r);
        const double before = pairCost(a >= 0 ? r : r + 1, c) + alone;
        const double after = distance(line.data(), expected + c * 2 * kPoints, reversed) + kJoinPenalty;
        if (after >= before) continue;
        total += before - after;
        rowPartner[static_cast<size_t>(r)] = rowPartner[static_cast<size_t>(r + 1)] = c;
        ++r;
    }
    return total;
}

} // namespace strokes
