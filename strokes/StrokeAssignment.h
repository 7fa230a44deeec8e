#pragma once
// The cheapest way to pair drawn strokes with a character's strokes, each at
// most once, whatever order they were drawn in: the recogniser's order-free
// comparison. A stroke left without a partner costs its own amount.

#include <vector>

namespace strokes {

class StrokeAssignment {
public:
    /// Solves for a `rows` x `cols` matrix `cost` (row-major). Row r left
    /// unpaired costs `rowAlone[r]`, column c `colAlone[c]`. Returns the total
    /// cost and sets `rowPartner[r]` to the column paired with row r, or -1.
    double solve(const std::vector<float>& cost, const std::vector<float>& rowAlone, const std::vector<float>& colAlone,
                 std::vector<int>& rowPartner);

private:
    // Kept between calls so ranking thousands of candidates allocates once.
    std::vector<double> square_, rowPotential_, colPotential_, slack_;
    std::vector<int> colRow_, way_;
    std::vector<char> used_;
};

} // namespace strokes
