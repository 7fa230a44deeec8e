#pragma once
// The four answers a card can get, and the answer a written sheet gives.

namespace review {

/// An answer to a card.
enum class Rating { Again = 1, Hard = 2, Good = 3, Easy = 4 };

/// The answer a saved sheet's stars (0 to 3) give: 3 good, 2 hard, fewer again.
constexpr Rating ratingForStars(int stars) {
    if (stars >= 3) return Rating::Good;
    if (stars == 2) return Rating::Hard;
    return Rating::Again;
}

} // namespace review
