/*
 * Works out the retention of one week and of all records by a single guarded division, giving
 * nothing when there are no answers.
 */
#include "progress/Figures.h"

namespace progress {

namespace {

std::optional<double> share(int part, int whole) {
    if (whole <= 0) return std::nullopt;
    return static_cast<double>(part) / whole;
}

} // namespace

std::optional<double> Week::retention() const {
    return share(reviewRemembered, reviewAnswers);
}

std::optional<double> Totals::retention() const {
    return share(reviewRemembered, reviewAnswers);
}

} // namespace progress
