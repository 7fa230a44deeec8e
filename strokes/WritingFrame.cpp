#include "strokes/WritingFrame.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace strokes {
namespace {

// The pull toward the identity, as if this many points lay this far from the
// centre on each axis: one short stroke moves the map little, a few strokes
// across the character set it.
constexpr double kPriorPoints = 24;
constexpr double kPriorSpread = 220;
// How far the map may go at most: beyond this the writing is not the
// character laid differently but something else, and the strokes say so.
constexpr double kLeastStretch = 0.6;
constexpr double kMostStretch = 1.6;
constexpr double kMostSlant = 0.35;
constexpr double kMostOffset = 320;
// How far a stroke's say in the map reaches: beyond this distance of model
// units it counts for its share of the whole character only.
constexpr double kNearby = 250;
constexpr double kWholeShare = 0.3;

using Matrix3 = std::array<std::array<double, 3>, 3>;

// Solves m * x = b by Gaussian elimination with partial pivoting; false
// when m is singular.
bool solve(Matrix3 m, std::array<double, 3> b, std::array<double, 3>& x) {
    for (int col = 0; col < 3; ++col) {
        int pivot = col;
        for (int row = col + 1; row < 3; ++row)
            if (std::abs(m[row][col]) > std::abs(m[pivot][col])) pivot = row;
        if (std::abs(m[pivot][col]) < 1e-9) return false;
        std::swap(m[col], m[pivot]);
        std::swap(b[col], b[pivot]);
        for (int row = col + 1; row < 3; ++row) {
            const double f = m[row][col] / m[col][col];
            for (int k = col; k < 3; ++k) m[row][k] -= f * m[col][k];
            b[row] -= f * b[col];
        }
    }
    for (int row = 2; row >= 0; --row) {
        double sum = b[row];
        for (int k = row + 1; k < 3; ++k) sum -= m[row][k] * x[k];
        x[row] = sum / m[row][row];
    }
    return true;
}

} // namespace

void WritingFrame::add(const Polyline& model, const Polyline& drawn) {
    const size_t n = std::min(model.size(), drawn.size());
    if (n == 0) return;
    model_.insert(model_.end(), model.begin(), model.begin() + static_cast<long>(n));
    drawn_.insert(drawn_.end(), drawn.begin(), drawn.begin() + static_cast<long>(n));
    strokeOf_.insert(strokeOf_.end(), n, static_cast<int>(centres_.size()));
    centres_.push_back(StrokeGeometry::centroid(model));
}

void WritingFrame::clear() {
    model_.clear();
    drawn_.clear();
    centres_.clear();
    strokeOf_.clear();
}

// Weighted least squares of drawn = A * model + t about the weighted model
// centre, with a ridge toward A = identity, one output axis at a time.
WritingFrame::Map WritingFrame::around(const Point& near) const {
    Map map;
    if (model_.empty()) return map;
    std::vector<double> strokeWeight;
    for (const Point& c : centres_) {
        const double dx = c.x - near.x, dy = c.y - near.y;
        strokeWeight.push_back(kWholeShare +
                               (1 - kWholeShare) * std::exp(-(dx * dx + dy * dy) / (2 * kNearby * kNearby)));
    }
    Point centre;
    double total = 0;
    for (size_t i = 0; i < model_.size(); ++i) {
        const double w = strokeWeight[static_cast<size_t>(strokeOf_[i])];
        centre.x += w * model_[i].x;
        centre.y += w * model_[i].y;
        total += w;
    }
    centre.x /= total;
    centre.y /= total;
    const double prior = kPriorPoints * kPriorSpread * kPriorSpread;
    Matrix3 normal{};
    for (size_t i = 0; i < model_.size(); ++i) {
        const double w = strokeWeight[static_cast<size_t>(strokeOf_[i])];
        const double u[3] = {model_[i].x - centre.x, model_[i].y - centre.y, 1};
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) normal[r][c] += w * u[r] * u[c];
    }
    normal[0][0] += prior;
    normal[1][1] += prior;
    for (int axis = 0; axis < 2; ++axis) {
        std::array<double, 3> rhs{axis == 0 ? prior : 0, axis == 1 ? prior : 0, 0};
        for (size_t i = 0; i < model_.size(); ++i) {
            const double w = strokeWeight[static_cast<size_t>(strokeOf_[i])];
            const double u[3] = {model_[i].x - centre.x, model_[i].y - centre.y, 1};
            const double d = axis == 0 ? drawn_[i].x : drawn_[i].y;
            for (int r = 0; r < 3; ++r) rhs[r] += w * u[r] * d;
        }
        std::array<double, 3> x{};
        if (!solve(normal, rhs, x)) return Map{};
        const double stretch = std::clamp(x[axis], kLeastStretch, kMostStretch);
        const double slant = std::clamp(x[1 - axis], -kMostSlant, kMostSlant);
        const double own = axis == 0 ? centre.x : centre.y;
        const double other = axis == 0 ? centre.y : centre.x;
        // The model's centre lands at x[2]; back from the centred form:
        // d = stretch (m - c) + slant (m' - c') + x[2].
        const double centreLands = own + std::clamp(x[2] - own, -kMostOffset, kMostOffset);
        double* row = map.a_ + 3 * axis;
        row[axis] = stretch;
        row[1 - axis] = slant;
        row[2] = centreLands - stretch * own - slant * other;
    }
    return map;
}

Point WritingFrame::Map::toWriting(const Point& p) const {
    return {a_[0] * p.x + a_[1] * p.y + a_[2], a_[3] * p.x + a_[4] * p.y + a_[5]};
}

Polyline WritingFrame::Map::toWriting(const Polyline& model) const {
    Polyline out;
    out.reserve(model.size());
    for (const Point& p : model) out.push_back(toWriting(p));
    return out;
}

double WritingFrame::Map::scale() const {
    return std::sqrt(std::max(1e-6, std::abs(a_[0] * a_[4] - a_[1] * a_[3])));
}

} // namespace strokes
