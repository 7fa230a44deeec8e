/*
 * Builds two tables from the JSON literals in a script bundle, one from character to stroke
 * letters and one from letter to names, and combines them with stroke medians to name each stroke.
 * namesOf walks letters and medians in step and calls nameOf for each pair; nameOf settles letters
 * with two names by the geometry tests or the radical. A character gets a name for every stroke or
 * an empty list.
 */
#include "tools/contentlib/StrokeNames.h"

#include "tools/contentlib/ContentError.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdlib>

namespace content {
namespace {

std::vector<std::string> splitNames(const std::string& names) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start <= names.size()) {
        // Clamping npos to the size lets the last piece take the same path: "a|b" gives two names.
        // An empty string gives one empty name, which nameOf passes on as no name.
        const size_t bar = std::min(names.find('|', start), names.size());
        out.push_back(names.substr(start, bar - start));
        start = bar + 1;
    }
    return out;
}

double distance(const std::pair<int, int>& a, const std::pair<int, int>& b) {
    return std::hypot(a.first - b.first, a.second - b.second);
}

} // namespace

StrokeNames StrokeNames::parse(const TextFile& bundle) {
    const auto tables = bundle.jsonParseLiterals();
    StrokeNames out;
    try {
        for (const auto& table : tables) {
            const auto doc = nlohmann::json::parse(table);
            if (!doc.is_object() || doc.empty()) {
                continue;
            }
            // The first value alone decides which table this is; entries of another type further
            // on are skipped.
            if (doc.begin()->is_object()) { // letter -> {name, shape, ...}
                for (const auto& [letter, entry] : doc.items()) {
                    if (letter.size() == 1 && entry.contains("name") && entry["name"].is_string()) {
                        out.names_[letter[0]] = splitNames(entry["name"].get<std::string>());
                    }
                }
            } else { // character -> letters
                for (const auto& [character, letters] : doc.items()) {
                    if (letters.is_string()) {
                        out.letters_[character] = letters.get<std::string>();
                    }
                }
            }
        }
    } catch (const nlohmann::json::exception& e) {
        throw ContentError(bundle.path(), std::string("malformed stroke table: ") + e.what());
    }
    // Guards against a bundle that parses but holds other data, which would otherwise just leave
    // most characters without names.
    if (out.letters_.size() < 5000 || out.names_.size() < 20) {
        throw ContentError(bundle.path(), "no stroke order tables found (not cnchar-order's bundle?)");
    }
    return out;
}

bool StrokeNames::endsInShortHook(const StrokeMedian& median) {
    if (median.size() < 3) {
        return false;
    }
    // The corner is the point farthest from the line from start to end.
    const auto& a = median.front();
    const auto& b = median.back();
    // At least 1, so a stroke that ends where it began does not divide by zero.
    const double span = std::max(1.0, distance(a, b));
    size_t corner = 1;
    double farthest = -1;
    for (size_t i = 1; i + 1 < median.size(); ++i) {
        // The cross product over the span is the point's distance from the line. The end points
        // are left out, and starting from -1 makes the first inner point a candidate even at
        // distance 0.
        const double d = std::fabs((b.first - a.first) * (a.second - median[i].second) -
                                   (a.first - median[i].first) * (b.second - a.second)) /
                         span;
        if (d > farthest) {
            farthest = d;
            corner = i;
        }
    }
    // For (0,0), (100,0), (80,-20) the tail is about 28 against a limit of 50, so it is a hook.
    // Ending at (0,-100) instead, the tail is about 141 and counts as a sweep.
    return distance(median[corner], b) < 0.5 * distance(a, median[corner]);
}

bool StrokeNames::liesFlat(const StrokeMedian& median) {
    if (median.size() < 2) {
        return false;
    }
    const int dx = median.back().first - median.front().first;
    const int dy = median.back().second - median.front().second;
    // Only the end points count, and a tie is not flat: 300 across and 100 down lies flat, 200 and
    // 200 does not.
    return std::abs(dx) > std::abs(dy);
}

std::string StrokeNames::nameOf(char letter, const StrokeMedian& median, bool earRadical) const {
    const auto it = names_.find(letter);
    if (it == names_.end() || it->second.empty()) {
        return {};
    }
    const auto& names = it->second;
    // The pairs are matched in this order of names; any other pair falls through to its first
    // name.
    if (names.size() > 1) {
        // One letter, two strokes: the shape or the radical tells them apart.
        if (names[0] == "横撇" && names[1] == "横钩") {
            return endsInShortHook(median) ? names[1] : names[0];
        }
        if (names[0] == "斜钩" && names[1] == "卧钩") {
            return liesFlat(median) ? names[1] : names[0]; // 心 lies flat, 戈 stands
        }
        if (names[0] == "横折折折钩" && names[1] == "横撇弯钩") {
            return earRadical ? names[1] : names[0]; // 阝 against 乃
        }
    }
    // The data set numbers a second form of a stroke ("点2": the dots of 写 and 心).
    std::string name = names[0];
    // Removing single bytes is fine here, as bytes of a multi-byte UTF-8 character are never ASCII
    // digits.
    while (!name.empty() && name.back() >= '0' && name.back() <= '9') {
        name.pop_back();
    }
    return name;
}

std::vector<std::string> StrokeNames::namesOf(const std::string& character, const std::vector<StrokeMedian>& medians,
                                              const std::string& radical) const {
    const auto it = letters_.find(character);
    // Letters are single bytes, so the string's length is the stroke count, and equal sizes keep
    // medians[i] in range below.
    if (it == letters_.end() || it->second.size() != medians.size()) {
        return {};
    }
    std::vector<std::string> out;
    for (size_t i = 0; i < it->second.size(); ++i) {
        const std::string name = nameOf(it->second[i], medians[i], radical == "阝");
        // One unnamed stroke drops the whole list, since a gap would shift the names after it.
        if (name.empty()) {
            return {};
        }
        out.push_back(name);
    }
    return out;
}

} // namespace content
