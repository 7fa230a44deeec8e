#pragma once
// The spaced-repetition schedule: a card's memory is its stability (days
// until recall falls to 90%) and difficulty (1 to 10); each answer moves both
// and the next interval is the time recall takes to fall to the desired
// retention. FSRS-5 with its published default parameters and no fuzz, so the
// same answers always give the same days.

#include "review/Rating.h"

#include <array>
#include <cstdint>
#include <optional>

namespace review {

/// What the scheduler knows of a card after its answers.
struct MemoryState {
    double stability = 0.0;
    double difficulty = 0.0;
};

class FsrsScheduler {
public:
    using Weights = std::array<double, 19>;
    /// The published default parameters w0 ... w18.
    static constexpr Weights kDefaultWeights = {0.40255, 1.18385, 3.173,  15.69105, 7.1949, 0.5345, 1.4604,
                                                0.0046,  1.54575, 0.1192, 1.01925,  1.9395, 0.11,   0.29605,
                                                2.2698,  0.2315,  2.9898, 0.51655,  0.6621};
    static constexpr double kDefaultRetention = 0.9;
    static constexpr int kDefaultMaximumInterval = 36500;
    /// The forgetting curve's power and the factor that puts R(S, S) at 0.9.
    static constexpr double kDecay = -0.5;
    static constexpr double kFactor = 19.0 / 81.0;

    explicit FsrsScheduler(const Weights& weights = kDefaultWeights, double desiredRetention = kDefaultRetention,
                           int maximumInterval = kDefaultMaximumInterval);

    /// Probability of recall `elapsedDays` after the last answer: (1 + 19/81 t/S)^-0.5.
    static double retrievability(double elapsedDays, double stability);
    /// S0(G) = w[G-1].
    double initialStability(Rating rating) const;
    /// D0(G) = w4 - e^(w5 (G-1)) + 1, kept within 1 to 10.
    double initialDifficulty(Rating rating) const;
    /// D after an answer: the step -w6 (G-3) damped by (10-D)/9, then pulled
    /// by w7 towards D0(Easy); kept within 1 to 10.
    double nextDifficulty(double difficulty, Rating rating) const;
    /// S after a successful recall (hard, good or easy) at retrievability `r`.
    double recallStability(double difficulty, double stability, double r, Rating rating) const;
    /// S after a lapse (again) at retrievability `r`; never above the
    /// same-day lapse value S / e^(w17 w18).
    double forgetStability(double difficulty, double stability, double r) const;
    /// S after an answer on the day of the last one: S e^(w17 (G-3+w18)).
    double shortTermStability(double stability, Rating rating) const;
    /// Whole days until recall falls to the desired retention, 1 to the maximum.
    int interval(double stability) const;

    /// The memory after `rating`: from nothing for a new card, else
    /// `elapsedDays` after the previous answer (0: the same day).
    MemoryState next(const std::optional<MemoryState>& memory, int64_t elapsedDays, Rating rating) const;

private:
    double w(int index) const { return weights_[static_cast<size_t>(index)]; }
    Weights weights_;
    double desiredRetention_;
    int maximumInterval_;
};

} // namespace review
