#pragma once
// The cheapest way to pair drawn strokes with a character's strokes, each at
// most once, whatever order they were drawn in: the recogniser's order-free
// comparison. A stroke left without a partner costs a fixed amount.

#include <vector>

namespace strokes {

class StrokeAssignment {
public:
    /// Solves for a `rows` x `cols` matrix `cost` (row-major). A row or a
    /// column left unpaired costs `unpaired`. Returns the total cost and sets
    /// `rowPartner[r]` to the column paired with row r, or -1.
    double solve(const std::vector<float>& cost, int rows, int cols, float unpaired, std::vector<int>& rowPartner);

private:
    // Kept between calls so ranking thousands of candidates allocates once.
    std::vector<double> square_, rowPotential_, colPotential_, slack_;
    std::vector<int> colRow_, way_;
    std::vector<char> used_;
};

} // namespace strokes
