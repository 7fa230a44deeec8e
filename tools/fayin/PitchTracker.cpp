/*
 * Estimates pitch frame by frame from how well a stretch of samples matches itself shifted by one
 * period. track() goes over the recording first for its loudest frame, then through frameHz(),
 * which judges silence against that level, and last to smooth the results. A pitch of 0 stands for
 * unvoiced, and both the smoothing and medianHz() leave such frames out of their medians.
 */
#include "tools/fayin/PitchTracker.h"

#include <algorithm>
#include <cmath>

namespace content {
namespace {

constexpr double kHop = 0.005;
constexpr double kWindow = 0.040;
constexpr double kLowest = 70;
constexpr double kHighest = 600;

} // namespace

double PitchTracker::frameHz(const std::vector<float>& samples, long centre, double loudest) const {
    const long half = static_cast<long>(kWindow * rate_ / 2);
    const long from = centre - half;
    const long to = centre + half;
    if (from < 0 || to > static_cast<long>(samples.size())) {
        return 0;
    }
    double energy = 0;
    for (long i = from; i < to; ++i) {
        energy += samples[i] * samples[i];
    }
    const double rms = std::sqrt(energy / static_cast<double>(to - from));
    // The gate is relative, about 30 dB below the loudest frame, so a quiet recording is treated
    // like a loud one. All-zero input passes it, 0 not being below 0, and ends as unvoiced because
    // r stays 0.
    if (rms < 0.03 * loudest) {
        return 0;
    }
    const long minLag = static_cast<long>(rate_ / kHighest);
    const long maxLag = std::min(static_cast<long>(rate_ / kLowest), (to - from) / 2);
    std::vector<double> r(static_cast<size_t>(maxLag + 2), 0);
    // One lag more is computed at each end of the range, because the peak test below reads both
    // neighbours of a lag.
    for (long lag = minLag - 1; lag <= maxLag + 1 && lag < static_cast<long>(r.size()); ++lag) {
        double sum = 0, a = 0, b = 0;
        for (long i = from; i + lag < to; ++i) {
            sum += samples[i] * samples[i + lag];
            a += samples[i] * samples[i];
            b += samples[i + lag] * samples[i + lag];
        }
        r[static_cast<size_t>(lag)] = a > 0 && b > 0 ? sum / std::sqrt(a * b) : 0;
    }
    // The first lag whose peak comes close to the best one: a subharmonic
    // peaks about as high as the period itself, so the shortest wins.
    double best = 0;
    for (long lag = minLag; lag <= maxLag; ++lag) {
        best = std::max(best, r[static_cast<size_t>(lag)]);
    }
    if (best < 0.5) {
        return 0;
    }
    for (long lag = minLag; lag <= maxLag; ++lag) {
        const double v = r[static_cast<size_t>(lag)];
        // With r 0.93 at lag 80 and 0.95 at lag 160 the bar is 0.855, so lag 80 wins: 200 Hz at
        // 16000 samples a second, not 100.
        if (v >= 0.9 * best && v >= r[static_cast<size_t>(lag - 1)] && v >= r[static_cast<size_t>(lag + 1)]) {
            // Parabolic interpolation between the neighbouring lags.
            const double l = r[static_cast<size_t>(lag - 1)], h = r[static_cast<size_t>(lag + 1)];
            const double denominator = l - 2 * v + h;
            const double shift = denominator != 0 ? 0.5 * (l - h) / denominator : 0;
            return rate_ / (static_cast<double>(lag) + shift);
        }
    }
    // Reached when no lag is a local peak, for instance when the curve still rises past the end of
    // the range.
    return 0;
}

std::vector<PitchFrame> PitchTracker::track(const std::vector<float>& samples) const {
    double loudest = 0;
    const long half = static_cast<long>(kWindow * rate_ / 2);
    const long hop = std::max(1L, static_cast<long>(kHop * rate_));
    for (long c = half; c + half <= static_cast<long>(samples.size()); c += hop) {
        double energy = 0;
        for (long i = c - half; i < c + half; ++i) {
            energy += samples[i] * samples[i];
        }
        loudest = std::max(loudest, std::sqrt(energy / static_cast<double>(2 * half)));
    }
    std::vector<PitchFrame> frames;
    for (long c = half; c + half <= static_cast<long>(samples.size()); c += hop) {
        frames.push_back({static_cast<double>(c) / rate_, frameHz(samples, c, loudest)});
    }
    // Medians are read from frames and written to the copy, so a corrected value never influences
    // its neighbours. In 200, 202, 404, 204, 0 the middle 404 becomes 204, the upper middle of the
    // four voiced values.
    std::vector<PitchFrame> smoothed = frames;
    for (size_t i = 2; i + 2 < frames.size(); ++i) {
        std::vector<double> around;
        for (size_t j = i - 2; j <= i + 2; ++j) {
            if (frames[j].hz > 0) {
                around.push_back(frames[j].hz);
            }
        }
        if (frames[i].hz > 0 && around.size() >= 3) {
            std::nth_element(around.begin(), around.begin() + static_cast<long>(around.size() / 2), around.end());
            smoothed[i].hz = around[around.size() / 2];
        }
    }
    return smoothed;
}

double PitchTracker::medianHz(const std::vector<PitchFrame>& frames) {
    std::vector<double> voiced;
    for (const auto& f : frames) {
        if (f.hz > 0) {
            voiced.push_back(f.hz);
        }
    }
    if (voiced.empty()) {
        return 0;
    }
    std::nth_element(voiced.begin(), voiced.begin() + static_cast<long>(voiced.size() / 2), voiced.end());
    return voiced[voiced.size() / 2];
}

} // namespace content
