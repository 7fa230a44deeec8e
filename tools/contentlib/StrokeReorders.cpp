/*
 * Turns rows such as "character 2 1 3" into zero-based permutations keyed by character. parse
 * accepts a row only once its numbers form a complete reordering, so apply in the header can index
 * and move strokes without checking each number again. What remains for apply is comparing the
 * row's length with the stroke data, with rowMismatch wording the error.
 */
#include "tools/contentlib/StrokeReorders.h"

#include "tools/contentlib/Utf8.h"

#include <charconv>
#include <sstream>

namespace content {

StrokeReorders StrokeReorders::parse(const TextFile& file) {
    StrokeReorders out;
    out.path_ = file.path();
    file.forEachRow([&](std::string_view text, size_t line) {
        std::istringstream in{std::string(text)};
        std::string character;
        in >> character;
        if (Utf8::length(character) != 1) {
            throw ContentError(file.path(), line, "expected \"character n n n ...\", one character first");
        }
        std::vector<size_t> order;
        std::string number;
        while (in >> number) {
            size_t value = 0;
            const auto end = number.data() + number.size();
            const auto result = std::from_chars(number.data(), end, value);
            // Checking that parsing stopped at the end of the word rejects a half-numeric word
            // such as "3a", which from_chars would read as 3.
            if (result.ec != std::errc() || result.ptr != end || value == 0) {
                throw ContentError(file.path(), line, "a stroke number counts from 1: " + number);
            }
            order.push_back(value - 1);
        }
        // n distinct indexes, all below n, must be a permutation. "1 3" fails because index 2 is
        // not below 2.
        std::vector<bool> seen(order.size(), false);
        for (size_t index : order) {
            if (index >= order.size() || seen[index]) {
                throw ContentError(file.path(), line,
                                   character + ": the numbers must be 1 to " + std::to_string(order.size()) +
                                       ", each once");
            }
            seen[index] = true;
        }
        // A character with no numbers passes the loops above and is caught here.
        if (order.size() < 2) {
            throw ContentError(file.path(), line, character + ": an order needs at least two strokes");
        }
        if (!out.orders_.emplace(character, std::move(order)).second) {
            throw ContentError(file.path(), line, character + " has a second row");
        }
    });
    return out;
}

const std::vector<size_t>* StrokeReorders::orderOf(const std::string& character) const {
    const auto it = orders_.find(character);
    return it == orders_.end() ? nullptr : &it->second;
}

// Needs a character that has a row, since at() throws otherwise; apply calls it after orderOf has
// found one.
std::string StrokeReorders::rowMismatch(const std::string& character, size_t strokes) const {
    return character + ": the stroke data has " + std::to_string(strokes) + " strokes, the row orders " +
           std::to_string(orders_.at(character).size()) + "; check the row against the data again";
}

} // namespace content
