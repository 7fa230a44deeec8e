/*
 * Gives a recorded syllable another tone by moving its glottal periods closer together or further
 * apart while keeping its length. shape() finds the voiced stretch with PitchTracker, marks one
 * peak per period with epochs(), then adds windowed pieces of the source into an output buffer at
 * the spacing targetHz() asks for. A second buffer sums the window weights, and the last step
 * divides by it. The result is empty when the voiced part is too short to work on.
 */
#include "tools/fayin/ToneShaper.h"

#include <algorithm>
#include <cmath>

namespace content {
namespace {

constexpr double kPi = 3.14159265358979323846;

void addWindowed(const std::vector<float>& in, long centre, long half, long at, std::vector<double>& out,
                 std::vector<double>& weight) {
    for (long i = -half; i < half; ++i) {
        const long from = centre + i;
        const long to = at + i;
        if (from < 0 || to < 0 || from >= static_cast<long>(in.size()) || to >= static_cast<long>(out.size())) {
            continue;
        }
        // A Hann window, 0 at the left edge and 1 at the centre, so windows placed half apart add
        // up to 1.
        const double w = 0.5 - 0.5 * std::cos(kPi * static_cast<double>(i + half) / static_cast<double>(half));
        out[static_cast<size_t>(to)] += w * in[static_cast<size_t>(from)];
        weight[static_cast<size_t>(to)] += w;
    }
}

} // namespace

const std::vector<std::pair<double, double>>& ToneShaper::contour(int tone) {
    // Pairs of position in the voiced stretch (0 to 1) and semitones relative to toneOneHz_, a row
    // for each tone from 1 to 4; other tone numbers are clamped to the nearest row. Positions must
    // rise, as targetHz() walks them in order.
    static const std::vector<std::pair<double, double>> kContours[] = {
        {{0, 0}, {1, 0}},
        {{0, -8}, {0.2, -8.5}, {0.9, -1.5}, {1, -1.5}},
        {{0, -6}, {0.5, -12}, {0.7, -12}, {1, -7.5}},
        {{0, 1}, {0.1, 1}, {0.85, -11}, {1, -11}},
    };
    return kContours[std::clamp(tone, 1, 4) - 1];
}

double ToneShaper::targetHz(int tone, double fraction) const {
    const auto& c = contour(tone);
    fraction = std::clamp(fraction, 0.0, 1.0);
    double semitones = c.back().second;
    for (size_t i = 0; i + 1 < c.size(); ++i) {
        if (fraction <= c[i + 1].first) {
            // Tone 3 at 0.25 lies halfway from -6 to -12, so at -9 semitones: with toneOneHz_ at
            // 240 that gives about 143 Hz.
            const double t = (fraction - c[i].first) / std::max(1e-9, c[i + 1].first - c[i].first);
            semitones = c[i].second + t * (c[i + 1].second - c[i].second);
            break;
        }
    }
    return toneOneHz_ * std::pow(2.0, semitones / 12.0);
}

double ToneShaper::sourcePeriod(const std::vector<PitchFrame>& frames, long at) const {
    // The nearest voiced frame's pitch.
    const double seconds = static_cast<double>(at) / rate_;
    double best = 0, distance = 1e9;
    for (const auto& f : frames) {
        if (f.hz > 0 && std::fabs(f.seconds - seconds) < distance) {
            distance = std::fabs(f.seconds - seconds);
            best = f.hz;
        }
    }
    return best > 0 ? rate_ / best : rate_ / 200.0;
}

std::vector<long> ToneShaper::epochs(const std::vector<float>& samples, const std::vector<PitchFrame>& frames,
                                     long from, long to) const {
    std::vector<long> out;
    long at = from;
    const long first = static_cast<long>(sourcePeriod(frames, from));
    at = static_cast<long>(std::max_element(samples.begin() + from, samples.begin() + std::min(to, from + first)) -
                           samples.begin());
    while (at < to) {
        out.push_back(at);
        const double period = sourcePeriod(frames, at);
        // At 16000 samples a second and 200 Hz the period is 80, so after a peak at 1000 the next
        // is sought from 1064 up to 1096. This follows a drifting pitch without slipping to a peak
        // half a period or two periods away.
        const long lo = at + static_cast<long>(0.8 * period);
        const long hi = std::min(to, at + static_cast<long>(1.2 * period));
        if (lo >= hi) {
            break;
        }
        at = static_cast<long>(std::max_element(samples.begin() + lo, samples.begin() + hi) - samples.begin());
    }
    return out;
}

std::optional<std::vector<float>> ToneShaper::shape(const std::vector<float>& samples, int tone) const {
    const auto frames = PitchTracker(rate_).track(samples);
    const auto firstVoiced = std::find_if(frames.begin(), frames.end(), [](const PitchFrame& f) { return f.hz > 0; });
    const auto lastVoiced = std::find_if(frames.rbegin(), frames.rend(), [](const PitchFrame& f) { return f.hz > 0; });
    // The first test guards the second: with no voiced frame lastVoiced is rend() and must not be
    // read. The 0.1 s minimum also gives epochs() a range that is not empty.
    if (firstVoiced == frames.end() || lastVoiced->seconds - firstVoiced->seconds < 0.1) {
        return std::nullopt;
    }
    const long from = static_cast<long>(firstVoiced->seconds * rate_);
    const long to = static_cast<long>(lastVoiced->seconds * rate_);
    const auto marks = epochs(samples, frames, from, to);
    // Having several rising marks also keeps span, a divisor below, above 0.
    if (marks.size() < 8) {
        return std::nullopt;
    }
    std::vector<double> out(samples.size(), 0.0), weight(samples.size(), 0.0);
    // Outside the voice (the initial consonant, the tail) the recording is
    // laid back as it was: windows 10 ms wide, half overlapping.
    const long half = std::max(1L, static_cast<long>(0.005 * rate_));
    for (long at = 0; at < static_cast<long>(samples.size()); at += half) {
        if (at + half < marks.front() - half || at - half > marks.back() + half) {
            addWindowed(samples, at, half, at, out, weight);
        }
    }
    // Inside it, each new period takes the source period nearest in time.
    const double span = static_cast<double>(marks.back() - marks.front());
    // nearest only moves forward, since at only grows. Raising 200 Hz to 250 Hz steps 64 samples
    // over marks 80 apart: 0, 64, 128 and 192 take marks 0, 80, 160 and 160, so one period is used
    // twice; lowering the pitch skips some instead.
    size_t nearest = 0;
    for (double at = static_cast<double>(marks.front()); at <= static_cast<double>(marks.back());) {
        while (nearest + 1 < marks.size() && std::fabs(static_cast<double>(marks[nearest + 1]) - at) <=
                                                 std::fabs(static_cast<double>(marks[nearest]) - at)) {
            ++nearest;
        }
        const long source = marks[nearest];
        const long period = static_cast<long>(sourcePeriod(frames, source));
        addWindowed(samples, source, period, static_cast<long>(at), out, weight);
        // at stays fractional and is cut to a whole sample only when placing a window, so rounding
        // does not add up over the syllable.
        at += rate_ / targetHz(tone, (at - static_cast<double>(marks.front())) / span);
    }
    std::vector<float> result(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) {
        // Evens out places where the windows sum to more or less than 1. The floor of 0.5 keeps
        // thinly covered samples from being blown up, and a sample no window reached comes out as
        // 0.
        result[i] = static_cast<float>(out[i] / std::max(weight[i], 0.5));
    }
    return result;
}

} // namespace content
