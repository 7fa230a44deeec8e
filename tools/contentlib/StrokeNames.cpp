#include "tools/contentlib/StrokeNames.h"

#include "tools/contentlib/ContentError.h"
#include "tools/contentlib/StrokeShape.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>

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
    // 心's hook is a bowl: its body ends running level or rising before the
    // hook; 戈's and 民's keep slanting down.
    const StrokeShape shape(median, 8.0);
    return !shape.empty() && shape.directionBeforeHook() > -10;
}

bool StrokeNames::turnsSharply(const StrokeMedian& median) {
    // 山's corner turns a right angle within a few units; 四's turns
    // through a curve. A level leg much longer than the one running down is a
    // 折 however soft the corner is drawn (亡 in 荒).
    const StrokeShape shape(median);
    const auto [down, across] = shape.legsAroundCorner();
    return shape.sharpestTurn() >= 72 || across > 1.5 * down;
}

bool StrokeNames::secondCornerSharp(const StrokeMedian& median) {
    const StrokeShape shape(median);
    return shape.sharpestTurnAfterFirstCorner() >= 75; // 凹, against the curve of 殳 and 沿
}

bool StrokeNames::slantsToItsHook(const std::string& letters, const StrokeMedian& median) {
    // The outlines draw ⺄ and 九's stroke alike where the part is narrow
    // (风 beside 机), so the part decides and the shape must agree: ⺄ is
    // the stroke of 风, 凤, 凰, 气, 飞 and 卂 (讯, 迅), and its bottom never
    // runs level for long.
    static const char* const kSlantedParts[] = {"sosk", "soek", "sosf", "sjjo"};
    bool part = std::any_of(std::begin(kSlantedParts), std::end(kSlantedParts),
                            [&](const char* p) { return letters.find(p) != std::string::npos; });
    part = part || letters.rfind("osk", 0) == 0 || letters.rfind("ojf", 0) == 0 ||
           (letters.size() >= 3 && letters.compare(letters.size() - 3, 3, "ojf") == 0);
    return part && StrokeShape(median, 8.0).levelRunAfterCorner() < 0.3;
}

std::string StrokeNames::nameOf(const std::string& letters, size_t index, const StrokeMedian& median) const {
    const char letter = letters[index];
    const auto it = names_.find(letter);
    if (it == names_.end() || it->second.empty()) {
        return {};
    }
    const auto& names = it->second;
    const auto either = [&](const char* first, const char* second) {
        return names.size() > 1 && names[0] == first && names[1] == second;
    };
    // One letter, two strokes: the stroke's shape tells them apart.
    if (either("横撇", "横钩")) {
        // 饣 is 撇、横钩、竖提, however long its hook is drawn.
        const bool foodSide = index == 1 && letters.compare(0, 3, "seh") == 0;
        return foodSide || endsInShortHook(median) ? names[1] : names[0];
    }
    if (either("斜钩", "卧钩")) {
        return liesFlat(median) ? names[1] : names[0]; // 心 lies flat, 戈 stands
    }
    if (either("横折折", "横折弯")) {
        return secondCornerSharp(median) ? names[0] : names[1];
    }
    if (either("竖折撇", "竖折折")) {
        // ㄣ in 专 leaves down to the left; 鼎's stroke ends straight down.
        const StrokeShape shape(median, 8.0);
        return shape.directionBeforeHook() < -100 ? names[0] : names[1];
    }
    if (either("横折折折钩", "横撇弯钩")) {
        // 阝 is always followed by its 竖; 乃 and 汤's part by a 撇.
        const bool ear = index + 1 < letters.size() && names_.count(letters[index + 1]) &&
                         names_.at(letters[index + 1]).front() == "竖";
        return ear ? names[1] : names[0];
    }
    // The table has one letter for the sharp and the rounded form.
    if (names.size() == 1 && names[0] == "竖弯") {
        return turnsSharply(median) ? "竖折" : "竖弯";
    }
    if (names.size() == 1 && names[0] == "横斜钩") {
        return slantsToItsHook(letters, median) ? "横斜钩" : "横折弯钩";
    }
    if (names.size() == 1 && names[0] == "横" && risesInItsPart(letters, index, median)) {
        return "提";
    }
    // The data set numbers a second form of a stroke ("点2": the dots of 写 and 心).
    std::string name = names[0];
    while (!name.empty() && name.back() >= '0' && name.back() <= '9') {
        name.pop_back();
    }
    return name;
}

bool StrokeNames::risesInItsPart(const std::string& letters, size_t index, const StrokeMedian& median) {
    // Parts whose rising stroke the table writes as a 横, though the
    // outline rises from left to right: 虫 (竖、横折、横、竖、提、点), 马
    // (横折、竖折折钩、提) and 女 on the left (撇点、撇、提 in 好, but 撇点、
    // 撇、横 in 要).
    struct Part {
        const char* letters;
        size_t rising; ///< which of the part's strokes rises
        bool leftOnly; ///< the part opens the character and others follow
    };
    static const Part kParts[] = {{"fcjfjk", 4, false}, {"czj", 2, false}, {"msj", 2, true}};
    for (const auto& part : kParts) {
        const std::string pattern = part.letters;
        if (index < part.rising) {
            continue;
        }
        const size_t at = index - part.rising;
        if (letters.compare(at, pattern.size(), pattern) != 0) {
            continue;
        }
        if (part.leftOnly && (at != 0 || letters.size() <= pattern.size())) {
            continue;
        }
        return StrokeShape(median).rise() > 0;
    }
    return false;
}

std::vector<std::string> StrokeNames::namesOf(const std::string& character,
                                              const std::vector<StrokeMedian>& medians) const {
    const auto it = letters_.find(character);
    if (it == letters_.end() || it->second.size() != medians.size()) {
        return {};
    }
    std::vector<std::string> out;
    for (size_t i = 0; i < it->second.size(); ++i) {
        const std::string name = nameOf(it->second, i, medians[i]);
        if (name.empty()) {
            return {};
        }
        out.push_back(name);
    }
    return out;
}

} // namespace content
