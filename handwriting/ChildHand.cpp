/*
 * Distorts a character's median lines into imitation handwriting and then, on request, damages
 * single strokes in the ways a learner would. write, writeSloppily and writeCarefully build a new
 * writing from the medians; the fault methods change an existing writing in place and can be
 * applied one after another. Everything random is drawn from the one generator seeded in the
 * constructor, so adding or moving a draw changes all later results for the same seed. The fault
 * methods do not check k: it must name an existing stroke, and swapWithNext and joinWithNext need
 * a stroke after it too.
 */
#include "handwriting/ChildHand.h"

#include "strokes/StrokeGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace handwriting {
namespace {

using strokes::Point;
using strokes::StrokeGeometry;

// The middle of the 1024 grid, whose y runs from -124 to 900: (900 - 124) / 2 = 388.
constexpr double kCentreX = 512;
constexpr double kCentreY = 388;

// A t outside 0..1 runs past the segment on its own straight line; trimmed uses a negative t to
// overshoot.
Point along(const Point& from, const Point& to, double t) {
    return {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
}

// The line with its start and end moved along it: a negative amount cuts
// that part of the length off, a positive one runs on past the end.
Polyline trimmed(const Polyline& even, double startChange, double endChange) {
    const size_t n = even.size();
    // Positions are counted in steps between points, so the points must be evenly spaced and at
    // least two. With 40 points, a startChange of -0.1 begins at 3.9, between points 3 and 4.
    const double first = std::max(0.0, -startChange) * static_cast<double>(n - 1);
    const double last = (1.0 - std::max(0.0, -endChange)) * static_cast<double>(n - 1);
    Polyline out;
    if (startChange > 0) out.push_back(along(even[0], even[1], -startChange * static_cast<double>(n - 1)));
    for (double t = first; t <= last + 1e-9; t += 1.0) {
        // At t = n - 1 there is no following point, so the last segment is used with a fraction of
        // 1.
        const size_t i = std::min(static_cast<size_t>(t), n - 2);
        out.push_back(along(even[i], even[i + 1], t - static_cast<double>(i)));
    }
    // Going from the last point towards the one before by a negative amount continues beyond the
    // end.
    if (endChange > 0) out.push_back(along(even[n - 1], even[n - 2], -endChange * static_cast<double>(n - 1)));
    return out;
}

} // namespace

// Order matters here: the ends are changed first, then the wobble and the stroke's own offset are
// added, then the slant, and last the scale and shift shared by the whole character. At least 28
// of the 40 points survive the trimming, so the division by n - 1 is never by zero.
Polyline ChildHand::writeStroke(const Polyline& median, double sx, double sy, double slant, double dx, double dy) {
    const Polyline even = StrokeGeometry::resample(median, 40);
    Polyline line = trimmed(even, uniform(-0.15, 0.12), uniform(-0.15, 0.12));
    const double wobble = uniform(0, 14);
    const double waves = uniform(0.5, 2.5);
    const double phase = uniform(0, 2 * std::numbers::pi);
    const double ox = uniform(-35, 35);
    const double oy = uniform(-35, 35);
    std::normal_distribution<double> jitter(0, 4);
    const size_t n = line.size();
    Polyline out;
    for (size_t i = 0; i < n; ++i) {
        // The direction at a point is taken from its two neighbours, or from one at either end.
        // The wobble moves the point at right angles to it, and the lower limit on len avoids
        // dividing by zero where the neighbours coincide.
        const Point& a = line[i == 0 ? 0 : i - 1];
        const Point& b = line[std::min(i + 1, n - 1)];
        const double len = std::max(1e-9, std::hypot(b.x - a.x, b.y - a.y));
        const double t = static_cast<double>(i) / static_cast<double>(n - 1);
        const double off = wobble * std::sin(phase + 2 * std::numbers::pi * waves * t);
        Point p{line[i].x - (b.y - a.y) / len * off + ox, line[i].y + (b.x - a.x) / len * off + oy};
        // Sideways shift grows with height: a slant of 0.1 moves a point 500 units above the
        // centre by 50.
        p.x += slant * (p.y - kCentreY);
        out.push_back({kCentreX + (p.x - kCentreX) * sx + dx + jitter(random_),
                       kCentreY + (p.y - kCentreY) * sy + dy + jitter(random_)});
    }
    // The pen reports points at its own pace: a few or many, unevenly spaced.
    const int count = std::uniform_int_distribution<int>(6, 60)(random_);
    const Polyline dense = StrokeGeometry::resample(out, 200);
    Polyline sampled{dense.front()};
    double at = 0;
    while (true) {
        // The random factor averages 1, so about count points result. For a count of 10 the steps
        // lie between about 6 and 34 of the 199 intervals. At high counts a step can be just under
        // 1, so a point may be repeated.
        at += uniform(0.3, 1.7) * 199.0 / count;
        if (at >= 199) break;
        sampled.push_back(dense[static_cast<size_t>(at)]);
    }
    sampled.push_back(dense.back());
    return sampled;
}

// Scale, slant and shift are drawn once for all strokes, so the strokes keep their places relative
// to each other.
CharacterMedians ChildHand::write(const CharacterMedians& medians) {
    const double sx = uniform(0.8, 1.2);
    const double sy = uniform(0.8, 1.2);
    const double slant = uniform(-0.15, 0.15);
    const double dx = uniform(-40, 40);
    const double dy = uniform(-40, 40);
    CharacterMedians writing;
    for (const Polyline& median : medians) writing.push_back(writeStroke(median, sx, sy, slant, dx, dy));
    return writing;
}

CharacterMedians ChildHand::writeSloppily(const CharacterMedians& medians) {
    CharacterMedians writing = write(medians);
    const double turn = uniform(-12, 12) * std::numbers::pi / 180;
    const int half = std::uniform_int_distribution<int>(0, 3)(random_);
    const double growth = std::uniform_int_distribution<int>(0, 1)(random_) ? uniform(1.1, 1.33) : uniform(0.75, 0.9);
    const double dx = uniform(-0.1, 0.1) * 1024, dy = uniform(-0.1, 0.1) * 1024;
    for (Polyline& stroke : writing) {
        for (Point& p : stroke) {
            // One half grows or shrinks away from the centre line, the other
            // stays; the line between them is blended over 200 units, so a
            // stroke across it stays whole.
            const bool vertical = half < 2;
            const double along = vertical ? p.y - kCentreY : p.x - kCentreX;
            // y points up, so half 0 is the top, 1 the bottom, 2 the right and 3 the left; side is
            // positive inside the chosen half.
            const double side = half % 2 == 0 ? along : -along;
            // The weight is 0 from 100 units outside the half, 0.5 on the centre line and 1 from
            // 100 units inside. With a growth of 1.2, a point 50 units inside gets weight 0.75 and
            // factor 1.15.
            const double weight = std::clamp(side / 200 + 0.5, 0.0, 1.0);
            const double factor = 1 + (growth - 1) * weight;
            double x = p.x - kCentreX, y = p.y - kCentreY;
            x *= factor;
            y *= factor;
            const double c = std::cos(turn), s = std::sin(turn);
            p = {kCentreX + c * x - s * y + dx, kCentreY + s * x + c * y + dy};
        }
    }
    return writing;
}

CharacterMedians ChildHand::writeCarefully(const CharacterMedians& medians) {
    const double scale = uniform(0.95, 1.05);
    const double dx = uniform(-15, 15), dy = uniform(-15, 15);
    std::normal_distribution<double> jitter(0, 3);
    CharacterMedians writing;
    for (const Polyline& median : medians) {
        Polyline stroke;
        for (const Point& p : StrokeGeometry::resample(median, 30))
            stroke.push_back({kCentreX + (p.x - kCentreX) * scale + dx + jitter(random_),
                              kCentreY + (p.y - kCentreY) * scale + dy + jitter(random_)});
        writing.push_back(stroke);
    }
    return writing;
}

void ChildHand::reverse(CharacterMedians& writing, size_t k) {
    writing[k] = StrokeGeometry::reversed(writing[k]);
}

void ChildHand::shift(CharacterMedians& writing, size_t k) {
    // One angle serves all points, so the stroke keeps its shape.
    const double angle = uniform(0, 2 * std::numbers::pi);
    const double distance = 1024.0 / 3;
    for (Point& p : writing[k]) {
        p.x += distance * std::cos(angle);
        p.y += distance * std::sin(angle);
    }
}

void ChildHand::swapWithNext(CharacterMedians& writing, size_t k) {
    std::swap(writing[k], writing[k + 1]);
}

void ChildHand::scribble(CharacterMedians& writing, size_t k) {
    const Point centre = StrokeGeometry::centroid(writing[k]);
    // The minimum of 80 keeps the tangle from collapsing when the stroke is only a dot.
    const double reach = std::max(80.0, StrokeGeometry::length(writing[k]) / 2);
    // A tangle: each turn jumps to another side of the stroke's place.
    Polyline zigzag;
    const int turns = std::uniform_int_distribution<int>(6, 12)(random_);
    double angle = uniform(0, 2 * std::numbers::pi);
    for (int i = 0; i < turns; ++i) {
        // Each turn adds between 108 and 252 degrees, which throws the next point roughly to the
        // opposite side.
        angle += uniform(0.6, 1.4) * std::numbers::pi;
        const double radius = uniform(0.4, 1.0) * reach;
        zigzag.push_back({centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)});
    }
    writing[k] = zigzag;
}

void ChildHand::stopEarly(CharacterMedians& writing, size_t k) {
    const Polyline even = StrokeGeometry::resample(writing[k], 30);
    // Ten of 30 points span 9 of 29 steps, about 31 percent of the length.
    writing[k].assign(even.begin(), even.begin() + 10);
}

void ChildHand::joinWithNext(CharacterMedians& writing, size_t k) {
    // The jump between the two strokes becomes a straight piece of the line. Later strokes move
    // down one index.
    writing[k].insert(writing[k].end(), writing[k + 1].begin(), writing[k + 1].end());
    writing.erase(writing.begin() + static_cast<long>(k) + 1);
}

void ChildHand::split(CharacterMedians& writing, size_t k) {
    const Polyline even = StrokeGeometry::resample(writing[k], 20);
    writing[k].assign(even.begin(), even.begin() + 10);
    // The halves are points 0 to 9 and 10 to 19, leaving a gap of one step between them. Later
    // strokes move up one index.
    writing.insert(writing.begin() + static_cast<long>(k) + 1, Polyline(even.begin() + 10, even.end()));
}

void ChildHand::drop(CharacterMedians& writing, size_t k) {
    writing.erase(writing.begin() + static_cast<long>(k));
}

void ChildHand::shake(CharacterMedians& writing, double sigma) {
    std::normal_distribution<double> off(0, sigma);
    for (Polyline& stroke : writing) {
        // Resampling first makes the shaking independent of how densely the stroke was sampled.
        // sigma applies to each axis and must be above 0, as std::normal_distribution requires.
        stroke = StrokeGeometry::resample(stroke, 40);
        for (Point& p : stroke) p = {p.x + off(random_), p.y + off(random_)};
    }
}

void ChildHand::shrink(CharacterMedians& writing, double scale, Point centre) {
    for (Polyline& stroke : writing)
        for (Point& p : stroke) p = {centre.x + (p.x - kCentreX) * scale, centre.y + (p.y - kCentreY) * scale};
}

} // namespace handwriting
