#include "strokes/StrokeRelations.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace strokes {
namespace {

constexpr double kGrid = 1024;
constexpr int kSamples = 24;
// Two strokes are compared by length when they run within this angle of each
// other and both are long enough for their length to be seen...
constexpr double kParallelAngle = 20 * std::numbers::pi / 180;
constexpr double kLongEnough = 0.12 * kGrid;
// Only nearly straight strokes are compared so: a hook or a turn changes the
// chord's direction more than the stroke's.
constexpr double kStraight = 0.9;
// ...and side by side, this much of the shorter alongside the longer...
constexpr double kStackedShare = 0.6;
// ...and one is this much longer than the other in the model.
constexpr double kClearlyLonger = 1.35;
// The drawn pair must be the other way round by at least this much: strokes
// about as long as each other are forgiven, but 士 written for 土 often has
// its two lines within a tenth of each other.
constexpr double kTurnedRound = 1.08;
// An end counts as running past a stroke from this far beyond it, and as
// stopping at it within these distances.
constexpr double kRunsPast = 0.2 * kGrid;
constexpr double kStopsShort = 0.04 * kGrid;
constexpr double kStopsPast = 0.04 * kGrid;
// A stroke runs past another for certain only where it crosses that one
// this far from both its ends: where the other barely reaches the crossing
// (扌's first line, a frame's corner), another designer draws the two
// meeting or apart as often as crossing, so the model does not show it.
constexpr double kClearOfItsEnds = 0.2 * kGrid;
// Deeper than this, a crossing is in the stroke's middle, not at its end.
constexpr double kDeepestRun = 0.3 * kGrid;
// A drawn end that should run past keeps this part of the model's run, or
// kSureRun when that is less; one that should stop at the other stroke may
// run on kForgivenRun.
constexpr double kKeptRun = 0.4;
constexpr double kSureRun = 0.05 * kGrid;
constexpr double kForgivenRun = 0.12 * kGrid;
// A drawn end that should stop at another stroke may stay this far from it.
constexpr double kNearEnough = 0.2 * kGrid;
// A drawn stroke that should cross another with its end region but stops
// with its far end this close to that stroke still reaches it: 扌's rising
// stroke drawn up to the upright. 由 written as 田 is not forgiven so: there
// the near end stops at the line and the far end is well away from it.
constexpr double kFarEndMeets = 0.06 * kGrid;
// How far beyond a drawn end a stroke it should meet is looked for.
constexpr double kLookBeyond = 0.2 * kGrid;
// A stroke this close to a line runs through it or up to it.
constexpr double kTouches = 0.04 * kGrid;

struct Crossing {
    double along; // from the end inward: negative beyond the end, positive inside
    Point at;
};

bool segmentsCross(const Point& a, const Point& b, const Point& c, const Point& d, double& t, Point& at) {
    const double rx = b.x - a.x, ry = b.y - a.y, sx = d.x - c.x, sy = d.y - c.y;
    const double denominator = rx * sy - ry * sx;
    if (std::abs(denominator) < 1e-9) return false;
    const double qx = c.x - a.x, qy = c.y - a.y;
    t = (qx * sy - qy * sx) / denominator;
    const double u = (qx * ry - qy * rx) / denominator;
    // A crossing on a segment's end belongs to both segments there: rounding
    // must not lose it from both.
    constexpr double kEdge = 1e-7;
    if (t < -kEdge || t > 1 + kEdge || u < -kEdge || u > 1 + kEdge) return false;
    t = std::clamp(t, 0.0, 1.0);
    at = {a.x + rx * t, a.y + ry * t};
    return true;
}

// Where `line`, walked from one end inward (and extended `beyond` past that
// end), meets `other` within `reach` of the end.
std::vector<Crossing> crossingsNearEnd(const Polyline& line, bool atEnd, const Polyline& other, double beyond,
                                       double reach) {
    std::vector<Crossing> found;
    Polyline walk = StrokeGeometry::resample(line, kSamples);
    if (atEnd) walk = StrokeGeometry::reversed(walk);
    const Polyline target = StrokeGeometry::resample(other, kSamples);
    const Point end = walk.front();
    const Point inner = walk[3];
    const double dx = end.x - inner.x, dy = end.y - inner.y;
    const double norm = std::sqrt(dx * dx + dy * dy);
    if (norm < 1e-6) return found;
    walk.insert(walk.begin(), Point{end.x + dx / norm * beyond, end.y + dy / norm * beyond});
    double walked = -beyond;
    for (size_t i = 0; i + 1 < walk.size() && walked <= reach; ++i) {
        const double piece = std::hypot(walk[i + 1].x - walk[i].x, walk[i + 1].y - walk[i].y);
        for (size_t k = 0; k + 1 < target.size(); ++k) {
            double t = 0;
            Point at;
            if (!segmentsCross(walk[i], walk[i + 1], target[k], target[k + 1], t, at)) continue;
            const double along = walked + t * piece;
            if (along <= reach) found.push_back({along, at});
        }
        walked += piece;
    }
    return found;
}

// The crossing nearest the end.
std::optional<Crossing> nearest(const std::vector<Crossing>& crossings) {
    std::optional<Crossing> best;
    for (const Crossing& c : crossings)
        if (!best || std::abs(c.along) < std::abs(best->along)) best = c;
    return best;
}

Point atEndOf(const Polyline& line, bool atEnd) {
    return atEnd ? line.back() : line.front();
}

// The point of `line` nearest `p`: how far it lies from `p` and how far
// along `line` it is.
struct Nearest {
    double distance = 1e18;
    double along = 0;
    double length = 0; // the whole line's
};

Nearest nearestOn(const Point& p, const Polyline& line) {
    Nearest found;
    for (size_t i = 0; i + 1 < line.size(); ++i) {
        const Point& a = line[i];
        const Point& b = line[i + 1];
        const double dx = b.x - a.x, dy = b.y - a.y;
        const double squared = dx * dx + dy * dy;
        const double t = squared > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / squared, 0.0, 1.0) : 0.0;
        const double d = std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
        const double piece = std::sqrt(squared);
        if (d < found.distance) {
            found.distance = d;
            found.along = found.length + t * piece;
        }
        found.length += piece;
    }
    return found;
}

double distanceToLine(const Point& p, const Polyline& line) {
    return line.size() == 1 ? std::hypot(p.x - line[0].x, p.y - line[0].y) : nearestOn(p, line).distance;
}

// How far along `line` from its nearer end its point nearest `p` lies.
double fromNearerEnd(const Point& p, const Polyline& line) {
    const Nearest found = nearestOn(p, line);
    return std::min(found.along, found.length - found.along);
}

double direction(const Polyline& line) {
    return std::atan2(line.back().y - line.front().y, line.back().x - line.front().x);
}

// Nearly straight: its ends as far apart as its length says (no hook or turn).
bool straight(const Polyline& line) {
    const double chord = std::hypot(line.back().x - line.front().x, line.back().y - line.front().y);
    return chord >= kStraight * StrokeGeometry::length(line);
}

// Side by side along their run, as the lines of 土 are: the shorter one's
// extent along the longer lies mostly within the longer's.
bool stacked(const Polyline& a, const Polyline& b) {
    const double dx = a.back().x - a.front().x, dy = a.back().y - a.front().y;
    const double norm = std::hypot(dx, dy);
    if (norm < 1e-6) return false;
    const auto along = [&](const Point& p) { return ((p.x - a.front().x) * dx + (p.y - a.front().y) * dy) / norm; };
    const double a0 = 0, a1 = norm;
    const double b0 = std::min(along(b.front()), along(b.back())), b1 = std::max(along(b.front()), along(b.back()));
    const double overlap = std::min(a1, b1) - std::max(a0, b0);
    return overlap >= kStackedShare * std::min(a1 - a0, b1 - b0);
}

bool parallel(const Polyline& a, const Polyline& b) {
    double difference = std::fmod(std::abs(direction(a) - direction(b)), std::numbers::pi);
    difference = std::min(difference, std::numbers::pi - difference);
    return difference <= kParallelAngle;
}

double length(const Polyline& line) {
    return StrokeGeometry::length(StrokeGeometry::resample(line, 8));
}

// How far `p` lies across `line`'s run, to one side (+) or the other (-).
double across(const Polyline& line, const Point& p) {
    const double dx = line.back().x - line.front().x, dy = line.back().y - line.front().y;
    const double norm = std::hypot(dx, dy);
    return norm < 1e-6 ? 0 : ((p.x - line.front().x) * dy - (p.y - line.front().y) * dx) / norm;
}

// Whether another straight line parallel to and alongside `a` lies between
// `a` and `b`: then the two are the first and last lines of 三, or lines of
// two parts of a character, whose lengths designers weigh differently, not
// the neighbours of 土 or 未.
bool lineBetween(const CharacterMedians& model, int a, int b) {
    const double toB = across(model[a], StrokeGeometry::centroid(model[b]));
    for (int k = 0; k < static_cast<int>(model.size()); ++k) {
        if (k == a || k == b || model[k].size() < 2) continue;
        if (!straight(model[k]) || !parallel(model[a], model[k]) || !stacked(model[a], model[k])) continue;
        const double toK = across(model[a], StrokeGeometry::centroid(model[k]));
        if (toK * toB > 0 && std::abs(toK) < std::abs(toB)) return true;
    }
    return false;
}

// Whether `stroke` runs through or up to `line`.
bool meets(const Polyline& stroke, const Polyline& line) {
    const Polyline points = StrokeGeometry::resample(stroke, kSamples);
    return std::any_of(points.begin(), points.end(),
                       [&](const Point& p) { return distanceToLine(p, line) <= kTouches; });
}

// Whether two parallel lines are lines of one part, sized against each
// other: a third stroke runs through or up to both (土's upright, 天's
// sweep), or no other stroke touches either (二, 三). Lines each held by
// strokes of their own (茉's 艹 over 末, 晒's 日 beside 西) belong to two
// parts, sized by each part's own proportions, which designers weigh
// differently.
bool onePart(const CharacterMedians& model, int a, int b) {
    bool aTouched = false, bTouched = false;
    for (int k = 0; k < static_cast<int>(model.size()); ++k) {
        if (k == a || k == b || model[k].size() < 2) continue;
        const bool toA = meets(model[k], model[a]), toB = meets(model[k], model[b]);
        if (toA && toB) return true;
        aTouched = aTouched || toA;
        bTouched = bTouched || toB;
    }
    return !aTouched && !bTouched;
}

} // namespace

StrokeRelations::StrokeRelations(const CharacterMedians& model) {
    const int n = static_cast<int>(model.size());
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            if (i == j || model[i].size() < 2 || model[j].size() < 2) continue;
            const double li = length(model[i]), lj = length(model[j]);
            if (i > j && li >= kLongEnough && lj >= kLongEnough && straight(model[i]) && straight(model[j]) &&
                parallel(model[i], model[j]) && stacked(model[i], model[j]) &&
                std::abs(std::log(li / lj)) >= std::log(kClearlyLonger) && !lineBetween(model, i, j) &&
                onePart(model, i, j)) {
                relations_.push_back({Relation::Kind::Longer, i, j, true, std::log(li / lj), model[i].back()});
            }
            for (const bool atEnd : {false, true}) {
                const auto crossing = nearest(crossingsNearEnd(model[i], atEnd, model[j], kStopsShort, kDeepestRun));
                if (!crossing) continue;
                if (crossing->along >= kRunsPast && fromNearerEnd(crossing->at, model[j]) >= kClearOfItsEnds) {
                    relations_.push_back({Relation::Kind::EndPast, i, j, atEnd, crossing->along, crossing->at});
                } else if (crossing->along >= -kStopsShort && crossing->along <= kStopsPast) {
                    relations_.push_back({Relation::Kind::EndAt, i, j, atEnd, crossing->along, crossing->at});
                }
            }
        }
    }
}

bool StrokeRelations::kept(const Relation& r, const std::vector<Polyline>& drawn, double scale) const {
    const Polyline& line = drawn[static_cast<size_t>(r.stroke)];
    const Polyline& other = drawn[static_cast<size_t>(r.other)];
    if (r.kind == Relation::Kind::Longer) {
        const double ratio = std::log(length(line) / std::max(1e-6, length(other)));
        // Turned round: the model's longer stroke drawn clearly the shorter.
        return !(ratio * r.value < 0 && std::abs(ratio) >= std::log(kTurnedRound));
    }
    const double reach = (r.kind == Relation::Kind::EndPast ? r.value * 1.8 + 0.1 * kGrid : kDeepestRun) * scale;
    const std::vector<Crossing> crossings = crossingsNearEnd(line, r.atEnd, other, kLookBeyond * scale, reach);
    if (r.kind == Relation::Kind::EndPast) {
        // Any crossing far enough in: a hook may also meet the other stroke beyond its end.
        const double enough = std::min(kKeptRun * r.value, kSureRun) * scale;
        if (crossings.empty()) return distanceToLine(atEndOf(line, !r.atEnd), other) <= kFarEndMeets * scale;
        return std::any_of(crossings.begin(), crossings.end(), [&](const Crossing& c) { return c.along >= enough; });
    }
    const auto crossing = nearest(crossings);
    const double along = crossing ? crossing->along / scale : -kLookBeyond;
    // Stopping at the other stroke: near it (a corner drawn a little open
    // misses the other stroke's line altogether), and not far past it.
    if (crossing && along > kForgivenRun) return false;
    return crossing || distanceToLine(atEndOf(line, r.atEnd), other) <= kNearEnough * scale;
}

std::optional<BrokenRelation> StrokeRelations::check(int index, const std::vector<Polyline>& drawn,
                                                     double scale) const {
    const auto isDrawn = [&](int k) { return k >= 0 && static_cast<size_t>(k) < drawn.size() && drawn[k].size() >= 2; };
    if (!isDrawn(index)) return std::nullopt;
    for (const Relation& r : relations_) {
        const bool involves = (r.stroke == index && r.other < index) || (r.other == index && r.stroke < index);
        if (!involves || !isDrawn(r.stroke) || !isDrawn(r.other)) continue;
        if (kept(r, drawn, scale)) continue;
        return BrokenRelation{r.kind == Relation::Kind::Longer ? Verdict::Length : Verdict::Cross, index, r.mark};
    }
    return std::nullopt;
}

} // namespace strokes
