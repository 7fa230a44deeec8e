/*
 * Compares the assignment solver with an exhaustive search on 400 small random problems. Rows and
 * columns may be paired at a cost or left alone at a cost of their own, and the solver returns the
 * lowest total and each row's partner. The total is checked against the search, and the partners
 * are then added up again, so a right total with a wrong pairing fails too.
 */
#include "strokes/StrokeAssignment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

using strokes::StrokeAssignment;

// The cheapest pairing by trying every one: row r takes column pick[r] or none.
double bruteForce(const std::vector<float>& cost, const std::vector<float>& rowAlone,
                  const std::vector<float>& colAlone, size_t row, std::vector<bool>& taken) {
    const size_t cols = colAlone.size();
    // With the rows used up, each column still free pays its own cost, and this ends the
    // recursion.
    if (row == rowAlone.size()) {
        double rest = 0;
        for (size_t c = 0; c < cols; ++c) rest += taken[c] ? 0 : colAlone[c];
        return rest;
    }
    // The first candidate leaves this row unpaired; the loop then tries it with each free column.
    double best = rowAlone[row] + bruteForce(cost, rowAlone, colAlone, row + 1, taken);
    for (size_t c = 0; c < cols; ++c) {
        if (taken[c]) continue;
        taken[c] = true;
        best = std::min(best, cost[row * cols + c] + bruteForce(cost, rowAlone, colAlone, row + 1, taken));
        // Frees the column again, so the next choice, and the caller, see taken as it was.
        taken[c] = false;
    }
    return best;
}

TEST(StrokeAssignment, FindsTheCheapestPairingOfAnyShape) {
    std::mt19937 random(5);
    std::uniform_real_distribution<float> value(0, 1);
    // One solver serves all the trials, so anything left over from a larger problem would show up
    // in a later, smaller one.
    StrokeAssignment assignment;
    for (int trial = 0; trial < 400; ++trial) {
        // Runs through all 36 shapes from 0 x 0 to 5 x 5 about eleven times; trial 20 has 2 rows
        // and 3 columns.
        const size_t rows = trial % 6, cols = (trial / 6) % 6;
        std::vector<float> cost(rows * cols), rowAlone(rows), colAlone(cols);
        for (float& c : cost) c = value(random);
        // Two lone costs add up to less than 1, the range of a pair's cost, so both outcomes
        // occur: a pair at 0.7 loses to 0.3 + 0.2.
        for (float& a : rowAlone) a = 0.5f * value(random);
        for (float& a : colAlone) a = 0.5f * value(random);
        std::vector<int> partner;
        const double total = assignment.solve(cost, rowAlone, colAlone, partner);
        std::vector<bool> taken(cols, false);
        EXPECT_NEAR(total, bruteForce(cost, rowAlone, colAlone, 0, taken), 1e-5) << rows << " x " << cols;

        // The partners it reports add up to the total it reports.
        ASSERT_EQ(partner.size(), rows);
        double told = 0;
        std::vector<bool> used(cols, false);
        for (size_t r = 0; r < rows; ++r) {
            // A negative partner means that the row stays alone.
            if (partner[r] < 0) {
                told += rowAlone[r];
                continue;
            }
            const size_t c = static_cast<size_t>(partner[r]);
            EXPECT_FALSE(used[c]) << "a column paired twice";
            used[c] = true;
            told += cost[r * cols + c];
        }
        for (size_t c = 0; c < cols; ++c) told += used[c] ? 0 : colAlone[c];
        EXPECT_NEAR(told, total, 1e-5) << rows << " x " << cols;
    }
}

} // namespace
