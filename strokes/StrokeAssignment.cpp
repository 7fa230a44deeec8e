/*
 * Pairs rows with columns at the least total cost by the Hungarian method. solve pads the costs to
 * a square, places one row at a time by shifting earlier rows along the cheapest chain, then reads
 * the pairs back. The working vectors are members that each solve resets, so one object must not
 * run two solves at once.
 */
#include "strokes/StrokeAssignment.h"

#include <algorithm>
#include <limits>

namespace strokes {

double StrokeAssignment::solve(const std::vector<float>& cost, const std::vector<float>& rowAlone,
                               const std::vector<float>& colAlone, std::vector<int>& rowPartner) {
    const int rows = static_cast<int>(rowAlone.size());
    const int cols = static_cast<int>(colAlone.size());
    rowPartner.assign(rowAlone.size(), -1);
    if (rows == 0 && cols == 0) return 0;
    // A square matrix padded with places for being alone (a dummy pairs with
    // a dummy for nothing); a real pair dearer than leaving both strokes alone
    // costs just that, so the solution never forces a bad pair.
    const int n = std::max(rows, cols);
    // Rows and columns count from 1. Column 0 holds the row being placed, and a 0 in colRow_ marks
    // a free column.
    const auto at = [n](int r, int c) { return static_cast<size_t>(r) * static_cast<size_t>(n + 1) + c; };
    square_.assign(static_cast<size_t>(n + 1) * static_cast<size_t>(n + 1), 0);
    for (int r = 1; r <= n; ++r)
        for (int c = 1; c <= n; ++c) {
            // With 0.5 for each stroke alone, a pair costing 1.3 is entered as 1.0; against a
            // padded place the stroke costs its own 0.5.
            const double alone = (r <= rows ? rowAlone[static_cast<size_t>(r - 1)] : 0.0) +
                                 (c <= cols ? colAlone[static_cast<size_t>(c - 1)] : 0.0);
            const bool real = r <= rows && c <= cols;
            square_[at(r, c)] =
                real ? std::min<double>(cost[static_cast<size_t>((r - 1) * cols + c - 1)], alone) : alone;
        }

    // The Hungarian method with potentials, rows added one at a time.
    constexpr double kInfinity = std::numeric_limits<double>::max();
    const size_t size = static_cast<size_t>(n + 1);
    rowPotential_.assign(size, 0);
    colPotential_.assign(size, 0);
    colRow_.assign(size, 0);
    way_.assign(size, 0);
    for (int r = 1; r <= n; ++r) {
        colRow_[0] = r;
        int col = 0;
        slack_.assign(size, kInfinity);
        used_.assign(size, 0);
        // Reaches out from row r to the nearest column until a free one turns up. slack_ holds the
        // least reduced cost found so far to each column, and way_ the column it was reached from.
        do {
            used_[static_cast<size_t>(col)] = 1;
            const int row = colRow_[static_cast<size_t>(col)];
            double delta = kInfinity;
            int next = 0;
            for (int c = 1; c <= n; ++c) {
                if (used_[static_cast<size_t>(c)]) continue;
                const double reduced = square_[at(row, c)] - rowPotential_[static_cast<size_t>(row)] -
                                       colPotential_[static_cast<size_t>(c)];
                if (reduced < slack_[static_cast<size_t>(c)]) {
                    slack_[static_cast<size_t>(c)] = reduced;
                    way_[static_cast<size_t>(c)] = col;
                }
                if (slack_[static_cast<size_t>(c)] < delta) {
                    delta = slack_[static_cast<size_t>(c)];
                    next = c;
                }
            }
            // Shifting the potentials by delta keeps matched pairs at a reduced cost of 0 and the
            // rest from going below it, while the nearest column's slack drops to 0.
            for (size_t c = 0; c < size; ++c) {
                if (used_[c]) {
                    rowPotential_[static_cast<size_t>(colRow_[c])] += delta;
                    colPotential_[c] -= delta;
                } else {
                    slack_[c] -= delta;
                }
            }
            col = next;
        } while (colRow_[static_cast<size_t>(col)] != 0);
        // Walks the chain back, each column taking the row of the one before it, until column 0
        // hands over row r.
        do {
            const int previous = way_[static_cast<size_t>(col)];
            colRow_[static_cast<size_t>(col)] = colRow_[static_cast<size_t>(previous)];
            col = previous;
        } while (col != 0);
    }

    double total = 0;
    for (int c = 1; c <= n; ++c) {
        const int r = colRow_[static_cast<size_t>(c)];
        total += square_[at(r, c)];
        // A pair entered at the price of being alone counts in the total but is not reported. The
        // comparison is strict, so a tie leaves the row at -1.
        if (r <= rows && c <= cols &&
            cost[static_cast<size_t>((r - 1) * cols + c - 1)] <
                rowAlone[static_cast<size_t>(r - 1)] + colAlone[static_cast<size_t>(c - 1)])
            rowPartner[static_cast<size_t>(r - 1)] = c - 1;
    }
    return total;
}

} // namespace strokes
