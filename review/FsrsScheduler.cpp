/*
 * Computes how well a card is remembered after an answer and how many days to wait before the next
 * one. next() picks the formula: initial values for a new card, the short-term one for a repeat on
 * the same day, otherwise recall or lapse based on retrievability. interval() then turns the
 * resulting stability into whole days. The object holds only its settings, so the caller stores
 * the memory between answers.
 */
#include "review/FsrsScheduler.h"

#include <algorithm>
#include <cmath>

namespace review {

namespace {

// A stability of zero would make the forgetting curve divide by zero.
constexpr double kMinimumStability = 0.01;

double clampDifficulty(double difficulty) {
    return std::clamp(difficulty, 1.0, 10.0);
}

double grade(Rating rating) {
    return static_cast<double>(static_cast<int>(rating));
}

} // namespace

FsrsScheduler::FsrsScheduler(const Weights& weights, double desiredRetention, int maximumInterval)
    : weights_(weights), desiredRetention_(std::clamp(desiredRetention, 0.5, 0.99)),
      maximumInterval_(std::max(1, maximumInterval)) {}

double FsrsScheduler::retrievability(double elapsedDays, double stability) {
    return std::pow(1.0 + kFactor * std::max(0.0, elapsedDays) / std::max(stability, kMinimumStability), kDecay);
}

double FsrsScheduler::initialStability(Rating rating) const {
    return std::max(w(static_cast<int>(rating) - 1), kMinimumStability);
}

double FsrsScheduler::initialDifficulty(Rating rating) const {
    return clampDifficulty(w(4) - std::exp(w(5) * (grade(rating) - 1.0)) + 1.0);
}

double FsrsScheduler::nextDifficulty(double difficulty, Rating rating) const {
    const double step = -w(6) * (grade(rating) - 3.0);
    // With the default weights, Again at difficulty 5 gives a step of 2.92, damped to 1.62, and
    // ends near 6.61 after the pull. At 10 the damping cancels the step, leaving only the pull.
    const double damped = difficulty + step * (10.0 - difficulty) / 9.0;
    const double easyStart = w(4) - std::exp(w(5) * 3.0) + 1.0;
    return clampDifficulty(w(7) * easyStart + (1.0 - w(7)) * damped);
}

double FsrsScheduler::recallStability(double difficulty, double stability, double r, Rating rating) const {
    const double hardPenalty = rating == Rating::Hard ? w(15) : 1.0;
    const double easyBonus = rating == Rating::Easy ? w(16) : 1.0;
    const double growth = std::exp(w(8)) * (11.0 - difficulty) * std::pow(stability, -w(9)) *
                          (std::exp(w(10) * (1.0 - r)) - 1.0) * hardPenalty * easyBonus;
    return std::max(stability * (1.0 + growth), kMinimumStability);
}

double FsrsScheduler::forgetStability(double difficulty, double stability, double r) const {
    const double longTerm =
        w(11) * std::pow(difficulty, -w(12)) * (std::pow(stability + 1.0, w(13)) - 1.0) * std::exp(w(14) * (1.0 - r));
    // With the default weights this divides by about 1.41, so a lapse at stability 10 leaves at
    // most about 7.1.
    const double shortTerm = stability / std::exp(w(17) * w(18));
    return std::max(std::min(longTerm, shortTerm), kMinimumStability);
}

double FsrsScheduler::shortTermStability(double stability, Rating rating) const {
    return std::max(stability * std::exp(w(17) * (grade(rating) - 3.0 + w(18))), kMinimumStability);
}

int FsrsScheduler::interval(double stability) const {
    // Solves the forgetting curve for time. At retention 0.9 the power term equals kFactor, so
    // days equal stability: 15.69 becomes 16.
    const double days = stability / kFactor * (std::pow(desiredRetention_, 1.0 / kDecay) - 1.0);
    const double rounded = std::round(days);
    if (!(rounded >= 1.0)) return 1; // also a NaN from a damaged stored state
    // Compared as a double first, because casting a value beyond the range of int is undefined.
    return rounded >= maximumInterval_ ? maximumInterval_ : static_cast<int>(rounded);
}

MemoryState FsrsScheduler::next(const std::optional<MemoryState>& memory, int64_t elapsedDays, Rating rating) const {
    if (!memory) return {initialStability(rating), initialDifficulty(rating)};
    // Repairs a stored state before use, as a NaN would pass through the formulas into the new
    // state.
    const double difficulty = clampDifficulty(std::isfinite(memory->difficulty) ? memory->difficulty : 5.0);
    const double stability =
        std::isfinite(memory->stability) ? std::max(memory->stability, kMinimumStability) : kMinimumStability;
    MemoryState after;
    if (elapsedDays <= 0) {
        after.stability = shortTermStability(stability, rating);
    } else {
        const double r = retrievability(static_cast<double>(elapsedDays), stability);
        after.stability = rating == Rating::Again ? forgetStability(difficulty, stability, r)
                                                  : recallStability(difficulty, stability, r, rating);
    }
    after.difficulty = nextDifficulty(difficulty, rating);
    return after;
}

} // namespace review
