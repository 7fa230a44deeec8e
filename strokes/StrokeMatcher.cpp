/*
 * Judges drawn strokes one at a time against a character's medians in writing order. Both sides go
 * through prepare, so their points correspond by index; addStroke fits the drawn stroke to the one
 * due and asks explain for a verdict if that fails. The number of judgements so far says which
 * stroke is due, so a wrong stroke uses up its turn too. matched_ marks the strokes drawn right,
 * which explain then passes over.
 */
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

Polyline centredOn(const Polyline& points, const Point& centre, double scale) {
    Polyline out;
    out.reserve(points.size());
    for (const Point& p : points) out.push_back({(p.x - centre.x) * scale, (p.y - centre.y) * scale});
    return out;
}

} // namespace

StrokeMatcher::StrokeMatcher(const CharacterMedians& expected, Tolerance tolerance) : tolerance_(tolerance) {
    expected_.reserve(expected.size());
    for (const Polyline& stroke : expected) expected_.push_back(prepare(stroke));
    matched_.assign(expected_.size(), false);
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
    // A floor under the divisor, so that a slight wobble in a very short stroke does not count as
    // a large misfit. A shortStroke of 0.1, for example, would make it 102.4 units.
    const double measured = std::max(expected.length, tolerance_.shortStroke * kGrid);
    // Unlike the overrun, this is a share of the true length; an expected stroke of no length
    // counts as fully reached.
    f.reach = expected.length > 0 ? drawn.length / expected.length : 1.0;
    f.overrun = drawn.length / measured;
    // Laid over each other at equal length, so a stroke a little long or short
    // is judged on its shape alone; the reach check covers the length.
    const double scale = drawn.length > 0 ? std::clamp(expected.length / drawn.length, 0.5, 2.0) : 1.0;
    // The scale stops at 0.5 and 2: a stroke of 200 over one of 100 is halved to match, but one of
    // 400 is halved as well and still lies twice too large, which shows in the shape. Centring
    // drops the position, so the place is measured on the original points.
    const Polyline overlaid = centredOn(drawn.points, drawn.centre, scale);
    if (reversed) {
        f.shape = StrokeGeometry::meanDistance(overlaid, StrokeGeometry::reversed(expected.centred)) / measured;
        f.place = StrokeGeometry::meanDistance(drawn.points, StrokeGeometry::reversed(expected.points)) / kGrid;
    } else {
        f.shape = StrokeGeometry::meanDistance(overlaid, expected.centred) / measured;
        f.place = StrokeGeometry::meanDistance(drawn.points, expected.points) / kGrid;
    }
    return f;
}

bool StrokeMatcher::fits(const Fit& f, double placeShare) const {
    return f.shape <= tolerance_.shape && f.place <= tolerance_.place * placeShare && f.reach >= tolerance_.reach &&
           f.overrun <= tolerance_.overrun;
}

// Each part is a share of its tolerance, so shape and place weigh alike and the smaller sum is the
// closer fit.
double StrokeMatcher::misfit(const Fit& f) const {
    return f.shape / tolerance_.shape + f.place / tolerance_.place;
}

// Expects a fit that has already failed, since whatever passes the first two tests is put down to
// its place. A stroke with several failings is reported as short first.
Verdict StrokeMatcher::failure(const Fit& f) const {
    if (f.reach < tolerance_.reach) return Verdict::Short;
    if (f.shape > tolerance_.shape || f.overrun > tolerance_.overrun) return Verdict::Shape;
    return Verdict::Place;
}

// A stroke that is not the one due: the due stroke backwards, another stroke
// written out of turn (whichever fits closer), or what is wrong with it.
Judgement StrokeMatcher::explain(const Prepared& drawn, size_t due) const {
    Judgement best{failure(fit(drawn, expected_[due])), static_cast<int>(due)};
    double bestMisfit = 0;
    const Fit backwards = fit(drawn, expected_[due], true);
    if (fits(backwards)) {
        best.verdict = Verdict::Direction;
        bestMisfit = misfit(backwards);
    }
    for (size_t i = 0; i < expected_.size(); ++i) {
        // An earlier stroke that was judged wrong is still unmatched, so it can be named here.
        if (i == due || matched_[i]) continue;
        const Fit f = fit(drawn, expected_[i]);
        // The first stroke that fits replaces a plain failure outright; after that, or against a
        // fitting backwards stroke, a candidate needs a smaller misfit. Backwards at 1.2 loses to
        // another stroke at 0.9, and a tie keeps the earlier find.
        if (fits(f, tolerance_.orderPlace) &&
            (best.verdict != Verdict::Direction && best.verdict != Verdict::Order ? true : misfit(f) < bestMisfit)) {
            best = {Verdict::Order, static_cast<int>(i)};
            bestMisfit = misfit(f);
        }
    }
    return best;
}

Judgement StrokeMatcher::addStroke(const Polyline& drawn) {
    const size_t due = judgements_.size();
    Judgement judgement;
    // An empty stroke is caught before fitting, because meanDistance over no points is 0 and would
    // look like a perfect shape and place. Both cases name no expected stroke, hence the -1.
    if (due >= expected_.size() || drawn.empty()) {
        judgement = {due >= expected_.size() ? Verdict::Extra : Verdict::Short, -1};
    } else {
        const Prepared stroke = prepare(drawn);
        if (fits(fit(stroke, expected_[due]))) {
            judgement = {Verdict::Ok, static_cast<int>(due)};
            matched_[due] = true;
        } else {
            judgement = explain(stroke, due);
        }
    }
    judgements_.push_back(judgement);
    return judgement;
}

// The prepared strokes stay, so the same character can be judged again from its first stroke.
void StrokeMatcher::clear() {
    judgements_.clear();
    matched_.assign(expected_.size(), false);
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
