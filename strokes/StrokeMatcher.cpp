#include "strokes/StrokeMatcher.h"

#include "strokes/StarRule.h"

#include <algorithm>
#include <cmath>

namespace strokes {
namespace {

constexpr double kGrid = 1024;
// Enough points to follow a hook or a turn; few enough to judge in microseconds.
constexpr int kSamples = 24;
// Lengths are taken along this few points, so a jittery pen does not look long.
constexpr int kCoarseSamples = 8;
constexpr size_t kFewestPointsForRelations = 4;

Polyline centredOn(const Polyline& points, const Point& centre, double scale) {
    Polyline out;
    out.reserve(points.size());
    for (const Point& p : points) out.push_back({(p.x - centre.x) * scale, (p.y - centre.y) * scale});
    return out;
}

// A drawn line this much as straight as the expected one is the same line
// drawn too long, not a scribble over it.
constexpr double kStraightShare = 0.85;

// A dot is set at the slant its part asks for, and designers and teachers
// differ on it (亠's dot upright or leaning): below this length of the grid
// a stroke's shape is compared turned to the expected one's slant by up to
// kDotTurn, so only its shape counts, not its lean. A dot drawn backwards
// still stays wrong.
constexpr double kDotLength = 0.16;
constexpr double kDotTurn = 40 * 3.14159265358979323846 / 180;

double chordAngle(const Polyline& points) {
    return std::atan2(points.back().y - points.front().y, points.back().x - points.front().x);
}

Polyline turnedTowards(const Polyline& centred, double angle) {
    const double c = std::cos(angle), s = std::sin(angle);
    Polyline out;
    out.reserve(centred.size());
    for (const Point& p : centred) out.push_back({c * p.x - s * p.y, s * p.x + c * p.y});
    return out;
}

double chord(const StrokeMatcher::Prepared& p) {
    return std::hypot(p.points.back().x - p.points.front().x, p.points.back().y - p.points.front().y);
}

// The model as the drawn strokes are measured (kSamples points along each),
// so the relations of a stroke written exactly along its median are the model's own.
CharacterMedians resampled(const CharacterMedians& medians) {
    CharacterMedians out;
    out.reserve(medians.size());
    for (const Polyline& stroke : medians) out.push_back(StrokeGeometry::resample(stroke, kSamples));
    return out;
}

} // namespace

StrokeMatcher::StrokeMatcher(const CharacterMedians& expected, Tolerance tolerance)
    : model_(expected), relations_(resampled(expected)), tolerance_(tolerance) {
    layExpected();
    drawnFor_.assign(model_.size(), {});
    matched_.assign(model_.size(), false);
}

void StrokeMatcher::layExpected() {
    expected_.clear();
    expected_.reserve(model_.size());
    maps_.clear();
    for (const Polyline& stroke : model_) {
        maps_.push_back(frame_.around(StrokeGeometry::centroid(stroke)));
        expected_.push_back(prepare(maps_.back().toWriting(stroke)));
        expected_.back().scale = maps_.back().scale();
        expected_.back().modelLength = StrokeGeometry::length(StrokeGeometry::resample(stroke, kCoarseSamples));
    }
}

Polyline StrokeMatcher::expectedInWriting(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= model_.size()) return {};
    return maps_[static_cast<size_t>(index)].toWriting(model_[static_cast<size_t>(index)]);
}

StrokeMatcher::Prepared StrokeMatcher::prepare(const Polyline& line) const {
    Prepared p;
    p.points = StrokeGeometry::resample(line, kSamples);
    p.length = StrokeGeometry::length(StrokeGeometry::resample(line, kCoarseSamples));
    p.centre = StrokeGeometry::centroid(p.points);
    p.centred = centredOn(p.points, p.centre, 1.0);
    return p;
}

StrokeMatcher::Fit StrokeMatcher::fit(const Prepared& drawn, const Prepared& expected, bool reversed) const {
    Fit f;
    // Places are measured in the writing's own size.
    const double grid = kGrid * expected.scale;
    const double measured = std::max(expected.length, tolerance_.shortStroke * kGrid);
    f.reach = expected.length > 0 ? drawn.length / expected.length : 1.0;
    // Too long is judged against the stroke as the data has it too: the
    // frame may have shrunk it after a short neighbour (土's first line).
    f.overrun = drawn.length / std::max(measured, expected.modelLength);
    f.asStraight = drawn.length <= 0 || expected.length <= 0 ||
                   chord(drawn) / drawn.length >= kStraightShare * chord(expected) / expected.length;
    // Laid over each other at equal length, so a stroke a little long or short
    // is judged on its shape alone; the reach check covers the length.
    const double scale = drawn.length > 0 ? std::clamp(expected.length / drawn.length, 0.5, 2.0) : 1.0;
    Polyline overlaid = centredOn(drawn.points, drawn.centre, scale);
    if (expected.length < kDotLength * grid && overlaid.size() >= 2) {
        const Polyline& target = expected.centred;
        double turn =
            (reversed ? chordAngle(target) + 3.14159265358979323846 : chordAngle(target)) - chordAngle(overlaid);
        turn = std::remainder(turn, 2 * 3.14159265358979323846);
        overlaid = turnedTowards(overlaid, std::clamp(turn, -kDotTurn, kDotTurn));
    }
    if (reversed) {
        f.shape = StrokeGeometry::meanDistance(overlaid, StrokeGeometry::reversed(expected.centred)) / measured;
        f.place = StrokeGeometry::meanDistance(drawn.points, StrokeGeometry::reversed(expected.points)) / grid;
    } else {
        f.shape = StrokeGeometry::meanDistance(overlaid, expected.centred) / measured;
        f.place = StrokeGeometry::meanDistance(drawn.points, expected.points) / grid;
    }
    return f;
}

bool StrokeMatcher::fits(const Fit& f, std::optional<double> placeLimit) const {
    return f.shape <= tolerance_.shape && f.place <= placeLimit.value_or(placeTolerance()) &&
           f.reach >= tolerance_.reach && f.overrun <= overrunLimit(f);
}

double StrokeMatcher::overrunLimit(const Fit& f) const {
    return f.ofDue && f.asStraight ? std::max(tolerance_.overrun, tolerance_.straightOverrun) : tolerance_.overrun;
}

double StrokeMatcher::placeTolerance() const {
    return frame_.strokes() < tolerance_.settlingStrokes ? tolerance_.unsettledPlace : tolerance_.place;
}

double StrokeMatcher::misfit(const Fit& f) const {
    return f.shape / tolerance_.shape + f.place / placeTolerance();
}

Verdict StrokeMatcher::failure(const Fit& f) const {
    if (f.reach < tolerance_.reach) return Verdict::Short;
    if (f.shape > tolerance_.shape) return Verdict::Shape;
    // The right line in the right place, only far too long.
    if (f.overrun > overrunLimit(f))
        return f.asStraight && f.place <= placeTolerance() ? Verdict::Length : Verdict::Shape;
    return Verdict::Place;
}

// A stroke that would pass for the one due but fits another stroke not yet
// written far better: that one, out of turn (横撇 drawn before 永's 横折钩).
std::optional<Judgement> StrokeMatcher::clearlyAnother(const Prepared& drawn, size_t due, const Fit& dueFit) const {
    std::optional<Judgement> best;
    double bestMisfit = tolerance_.clearlyBetter * misfit(dueFit);
    for (size_t i = due + 1; i < expected_.size(); ++i) {
        if (matched_[i]) continue;
        const Fit f = fit(drawn, expected_[i]);
        if (fits(f, tolerance_.place * tolerance_.orderPlace) && misfit(f) < bestMisfit) {
            best = Judgement{Verdict::Order, static_cast<int>(i), std::nullopt};
            bestMisfit = misfit(f);
        }
    }
    return best;
}

// A stroke that is not the one due: the due stroke backwards, another stroke
// written out of turn (whichever fits closer), or what is wrong with it.
Judgement StrokeMatcher::explain(const Prepared& drawn, size_t due) const {
    Fit dueFit = fit(drawn, expected_[due]);
    dueFit.ofDue = true;
    Judgement best{failure(dueFit), static_cast<int>(due), std::nullopt};
    // The due stroke's shape in the wrong place is taken for another stroke
    // only when it fits that one far better.
    double bestMisfit = best.verdict == Verdict::Place ? tolerance_.placeOverOrder * misfit(dueFit) : 0;
    const Fit backwards = fit(drawn, expected_[due], true);
    if (fits(backwards)) {
        best.verdict = Verdict::Direction;
        bestMisfit = misfit(backwards);
    }
    for (size_t i = 0; i < expected_.size(); ++i) {
        if (i == due || matched_[i]) continue;
        const Fit f = fit(drawn, expected_[i]);
        if (fits(f, tolerance_.place * tolerance_.orderPlace) && (bestMisfit <= 0 || misfit(f) < bestMisfit)) {
            best = {Verdict::Order, static_cast<int>(i), std::nullopt};
            bestMisfit = misfit(f);
        }
    }
    return best;
}

Judgement StrokeMatcher::addStroke(const Polyline& drawn) {
    const size_t due = judgements_.size();
    Judgement judgement;
    if (due >= expected_.size() || drawn.empty()) {
        judgement = {due >= expected_.size() ? Verdict::Extra : Verdict::Short, -1, std::nullopt};
    } else {
        const Prepared stroke = prepare(drawn);
        Fit dueFit = fit(stroke, expected_[due]);
        dueFit.ofDue = true;
        const std::optional<Judgement> outOfTurn = fits(dueFit) ? clearlyAnother(stroke, due, dueFit) : std::nullopt;
        if (outOfTurn) {
            judgement = *outOfTurn;
        } else if (fits(dueFit)) {
            judgement = {Verdict::Ok, static_cast<int>(due), std::nullopt, misfit(dueFit)};
            matched_[due] = true;
            // A pen that reported too few points to show a stroke's turns
            // cannot show how it stands to the others either.
            if (drawn.size() >= kFewestPointsForRelations) drawnFor_[due] = stroke.points;
            // Right on its own; now against the strokes before it.
            const WritingFrame::Map& map = maps_[due];
            if (const auto broken = relations_.check(static_cast<int>(due), drawnFor_, map.scale())) {
                judgement.verdict = broken->verdict;
                if (broken->verdict == Verdict::Cross) judgement.mark = map.toWriting(broken->mark);
            }
            frame_.add(StrokeGeometry::resample(model_[due], kSamples), stroke.points);
            layExpected();
        } else {
            judgement = explain(stroke, due);
        }
    }
    judgements_.push_back(judgement);
    return judgement;
}

void StrokeMatcher::clear() {
    judgements_.clear();
    matched_.assign(expected_.size(), false);
    drawnFor_.assign(model_.size(), {});
    frame_.clear();
    layExpected();
}

int StrokeMatcher::wrongCount() const {
    return static_cast<int>(std::count_if(judgements_.begin(), judgements_.end(),
                                          [](const Judgement& j) { return j.verdict != Verdict::Ok; }));
}

// Extra strokes count as drawn and as wrong: 5 drawn for 4 expected breaks the matching count and
// earns 1 star, even if the first 4 were right.
int StrokeMatcher::stars() const {
    return StarRule::stars(expectedCount(), static_cast<int>(judgements_.size()), wrongCount());
}

std::vector<Judgement> StrokeMatcher::grade(const CharacterMedians& expected, const std::vector<Polyline>& drawn) {
    StrokeMatcher matcher(expected);
    for (const Polyline& stroke : drawn) matcher.addStroke(stroke);
    return matcher.judgements();
}

} // namespace strokes
