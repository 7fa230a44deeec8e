/*
 * Resamples a stroke's median at equal distances and takes the direction of each piece between
 * neighbouring points; the measures are then read from those points and directions. Equal spacing
 * lets a count of pieces stand for a length. firstDescent and hookStart cut off the opening and
 * the closing hook for the measures that look at the middle.
 */
#include "tools/contentlib/StrokeShape.h"

#include <algorithm>
#include <cmath>

namespace content {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Brings the turn into -180 to 180, so going from 170 to -170 degrees counts as 20 and not -340.
double turnBetween(double from, double to) {
    double t = to - from;
    while (t > 180) {
        t -= 360;
    }
    while (t < -180) {
        t += 360;
    }
    return t;
}

} // namespace

StrokeShape::StrokeShape(const StrokeMedian& median, double step) : step_(step) {
    if (median.empty()) {
        return;
    }
    std::pair<double, double> at(median.front().first, median.front().second);
    points_.push_back(at);
    // Distance left over from one median segment counts towards the next sample. With step 4 and
    // two straight segments of length 6, samples fall at 4 and 8, the second one 2 units into the
    // second segment.
    double carried = 0; // length walked since the last sample
    for (size_t i = 1; i < median.size(); ++i) {
        const std::pair<double, double> to(median[i].first, median[i].second);
        double left = std::hypot(to.first - at.first, to.second - at.second);
        while (left > 0 && carried + left >= step_) {
            const double t = (step_ - carried) / left;
            at = {at.first + (to.first - at.first) * t, at.second + (to.second - at.second) * t};
            points_.push_back(at);
            left = std::hypot(to.first - at.first, to.second - at.second);
            carried = 0;
        }
        carried += left;
        at = to;
    }
    // Keeps the true end of the stroke unless a sample already lies within 1 unit of it, so the
    // last piece can be shorter than step_.
    if (std::hypot(points_.back().first - at.first, points_.back().second - at.second) > 1) {
        points_.push_back(at);
    }
    for (size_t i = 0; i + 1 < points_.size(); ++i) {
        directions_.push_back(
            std::atan2(points_[i + 1].second - points_[i].second, points_[i + 1].first - points_[i].first) * 180 / kPi);
    }
}

// Compares pieces that lie a window apart, 6 pieces for window 24 and step 4. A range too short
// for one such pair gives 0.
double StrokeShape::maxTurnBetween(size_t from, size_t to, double window) const {
    const size_t span = std::max<size_t>(1, static_cast<size_t>(window / step_));
    double best = 0;
    for (size_t i = from; i + span < to; ++i) {
        best = std::max(best, std::fabs(turnBetween(directions_[i], directions_[i + span])));
    }
    return best;
}

double StrokeShape::sharpestTurn(double window) const {
    return maxTurnBetween(0, directions_.size(), window);
}

size_t StrokeShape::firstDescent() const {
    for (size_t i = 0; i < directions_.size(); ++i) {
        if (directions_[i] < -45) {
            return i;
        }
    }
    // With no descent the callers measure from the start of the stroke.
    return 0;
}

// Walks back from the end while pieces rise more than 35 degrees. Without a hook the result is the
// number of pieces; it is 0 when they all rise.
size_t StrokeShape::hookStart() const {
    size_t end = directions_.size();
    while (end > 0 && directions_[end - 1] > 35) {
        --end;
    }
    return end;
}

double StrokeShape::sharpestTurnAfterFirstCorner(double window) const {
    return maxTurnBetween(firstDescent(), directions_.size(), window);
}

std::pair<double, double> StrokeShape::legsAroundCorner() const {
    if (empty()) {
        return {0, 0};
    }
    // The corner: the point farthest from the line from start to end.
    const auto& a = points_.front();
    const auto& b = points_.back();
    const double span = std::max(1.0, std::hypot(b.first - a.first, b.second - a.second));
    size_t corner = 0;
    // Starting below zero makes the first inner point the corner even on a straight stroke, where
    // each distance is 0.
    double farthest = -1;
    for (size_t i = 1; i + 1 < points_.size(); ++i) {
        const auto& p = points_[i];
        const double d =
            std::fabs((b.first - a.first) * (a.second - p.second) - (a.first - p.first) * (b.second - a.second)) / span;
        if (d > farthest) {
            farthest = d;
            corner = i;
        }
    }
    return {static_cast<double>(corner) * step_, static_cast<double>(points_.size() - 1 - corner) * step_};
}

double StrokeShape::levelRunAfterCorner() const {
    double minY = 1e9, maxY = -1e9;
    for (const auto& p : points_) {
        minY = std::min(minY, p.second);
        maxY = std::max(maxY, p.second);
    }
    const size_t end = hookStart();
    double level = 0;
    for (size_t i = firstDescent(); i < end; ++i) {
        if (directions_[i] >= -20 && directions_[i] <= 20) {
            level += step_;
        }
    }
    // The height spans the whole stroke, hook included. Five level pieces at step 8 in a stroke
    // 200 high give 40 / 200 = 0.2; a stroke without height gives 0.
    return maxY > minY ? level / (maxY - minY) : 0;
}

double StrokeShape::directionBeforeHook() const {
    const size_t end = hookStart();
    if (end == 0) {
        return directions_.empty() ? 0 : directions_.back();
    }
    // With 22 pieces before the hook the last 5 are averaged; below 8 pieces it is just the last
    // one.
    const size_t quarter = std::max<size_t>(1, end / 4);
    double sum = 0;
    for (size_t i = end - quarter; i < end; ++i) {
        sum += directions_[i];
    }
    return sum / static_cast<double>(quarter);
}

double StrokeShape::rise() const {
    return points_.empty() ? 0 : points_.back().second - points_.front().second;
}

} // namespace content
