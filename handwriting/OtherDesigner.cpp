/*
 * Redraws our stroke medians so that they start and end where a second stroke data set puts them.
 * load reads that set into a map from character to stroke ends, already converted to our grid.
 * reproportioned compares a character's strokes with those ends one by one and lays each median
 * onto them only if every stroke agrees. agreeing runs the same test over a list of characters,
 * and forTuning splits characters into two fixed halves without using the loaded data.
 */
#include "handwriting/OtherDesigner.h"

#include "common/Utf8.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <numbers>

namespace handwriting {
namespace {

using strokes::Point;
using strokes::Polyline;

// The other set draws in a 256-unit square, y down; ours in 1024 units, y up
// from -124.
constexpr double kTheirSide = 256;
constexpr double kGrid = 1024;
constexpr double kTop = 900;
// Their strokes agree with ours when each runs within this angle of ours and
// lies nearer ours than any other of our strokes.
constexpr double kAgreeingAngle = 50 * std::numbers::pi / 180;
// Shorter than this (a dot), a stroke's direction is not compared.
constexpr double kDot = 0.08 * kGrid;

// Flips y while scaling by 4: (0, 0) becomes (0, 900), (128, 128) becomes (512, 388) and (256,
// 256) becomes (1024, -124).
Point ours(double x, double y) {
    return {x / kTheirSide * kGrid, kTop - y / kTheirSide * kGrid};
}

double angleBetween(Point a, Point b) {
    // atan2 jumps at half a turn, so directions of 170 and -170 degrees differ by 340 here; taking
    // the shorter way round gives 20.
    const double difference = std::abs(std::atan2(a.y, a.x) - std::atan2(b.y, b.x));
    return std::min(difference, 2 * std::numbers::pi - difference);
}

Point middle(Point a, Point b) {
    return {(a.x + b.x) / 2, (a.y + b.y) / 2};
}

double distance(Point a, Point b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// The similarity that takes `from`'s ends onto `to`'s, applied to the line.
Polyline laidOnto(const Polyline& line, Point toStart, Point toEnd) {
    const Point from = line.front(), fromEnd = line.back();
    const double fx = fromEnd.x - from.x, fy = fromEnd.y - from.y;
    const double tx = toEnd.x - toStart.x, ty = toEnd.y - toStart.y;
    const double fromLength = std::hypot(fx, fy);
    Polyline out;
    // A line whose ends coincide has no direction or length to fit, so it is only moved to the new
    // start.
    if (fromLength < 1e-6) {
        for (const Point& p : line) out.push_back({p.x - from.x + toStart.x, p.y - from.y + toStart.y});
        return out;
    }
    // Rotation and scale as one complex factor: (tx + i ty) / (fx + i fy).
    const double scale = std::clamp(std::hypot(tx, ty) / fromLength, 0.4, 2.5);
    const double turn = std::atan2(ty, tx) - std::atan2(fy, fx);
    const double c = scale * std::cos(turn), s = scale * std::sin(turn);
    for (const Point& p : line) {
        const double x = p.x - from.x, y = p.y - from.y;
        out.push_back({toStart.x + c * x - s * y, toStart.y + s * x + c * y});
    }
    return out;
}

} // namespace

std::optional<OtherDesigner> OtherDesigner::load(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot be read (scripts/setup installs python3-kanjidraw)";
        return std::nullopt;
    }
    // With exceptions turned off, a syntax error comes back as a discarded value, which the next
    // test catches.
    nlohmann::json data = nlohmann::json::parse(in, nullptr, false);
    if (data.is_discarded() || !data.is_object()) {
        error = path + ": not the stroke ends expected";
        return std::nullopt;
    }
    OtherDesigner designer;
    for (const auto& [count, characters] : data.items()) {
        if (!characters.is_object()) continue;
        for (const auto& [character, strokes] : characters.items()) {
            std::vector<Ends> ends;
            for (const auto& stroke : strokes)
                if (stroke.is_array() && stroke.size() == 4 && stroke[0].is_number())
                    ends.push_back({ours(stroke[0].get<double>(), stroke[1].get<double>()),
                                    ours(stroke[2].get<double>(), stroke[3].get<double>())});
            // One unusable stroke drops the whole character, because reproportioned pairs strokes
            // by index and a gap would shift all later ones.
            if (!ends.empty() && ends.size() == strokes.size()) designer.ends_[character] = std::move(ends);
        }
    }
    if (designer.ends_.empty()) {
        error = path + ": holds no stroke ends";
        return std::nullopt;
    }
    return designer;
}

std::optional<strokes::CharacterMedians> OtherDesigner::reproportioned(const std::string& character,
                                                                       const strokes::CharacterMedians& medians) const {
    const auto found = ends_.find(character);
    // Equal counts let the loops below use one index for both sets. Each median must hold at least
    // one point, since its front and back are read.
    if (found == ends_.end() || found->second.size() != medians.size()) return std::nullopt;
    const std::vector<Ends>& theirs = found->second;
    for (size_t i = 0; i < medians.size(); ++i) {
        const Point ourStart = medians[i].front(), ourEnd = medians[i].back();
        const Point ourWay{ourEnd.x - ourStart.x, ourEnd.y - ourStart.y};
        const Point theirWay{theirs[i].end.x - theirs[i].start.x, theirs[i].end.y - theirs[i].start.y};
        // If either stroke is shorter than kDot, about 82 units, its direction says too little to
        // reject the character.
        if (distance(ourStart, ourEnd) >= kDot && std::hypot(theirWay.x, theirWay.y) >= kDot &&
            angleBetween(ourWay, theirWay) > kAgreeingAngle)
            return std::nullopt;
        // In the same order: no other of our strokes running the same way
        // lies nearer their stroke than ours of the same turn.
        const Point theirMiddle = middle(theirs[i].start, theirs[i].end);
        const double own = distance(theirMiddle, middle(ourStart, ourEnd));
        for (size_t j = 0; j < medians.size(); ++j) {
            const Point otherWay{medians[j].back().x - medians[j].front().x,
                                 medians[j].back().y - medians[j].front().y};
            // Catches parallel strokes drawn in another order. If our horizontals lie at heights
            // 600 and 300 and theirs at 290 and 610, our second is 10 from their first while our
            // own first is 310 away, so the character is refused. An equal distance passes.
            if (j != i && angleBetween(otherWay, theirWay) <= kAgreeingAngle &&
                distance(theirMiddle, middle(medians[j].front(), medians[j].back())) < own)
                return std::nullopt;
        }
    }
    // Built only after every stroke has passed, so a partly fitted character is never returned.
    strokes::CharacterMedians out;
    for (size_t i = 0; i < medians.size(); ++i) out.push_back(laidOnto(medians[i], theirs[i].start, theirs[i].end));
    return out;
}

std::vector<std::string> OtherDesigner::agreeing(const std::vector<std::string>& characters,
                                                 const strokes::MedianFile& medians) const {
    std::vector<std::pair<std::u32string, std::string>> found;
    std::string error;
    for (const std::string& c : characters) {
        std::u32string codePoints;
        if (!common::Utf8::decode(c, codePoints) || codePoints.size() != 1) continue;
        // A failed lookup just skips the character, and its error text is not passed on.
        const auto own = medians.find(codePoints[0], error);
        if (own && reproportioned(c, *own)) found.emplace_back(codePoints, c);
    }
    std::sort(found.begin(), found.end());
    // unique removes only neighbouring duplicates, so it depends on the sort before it.
    found.erase(std::unique(found.begin(), found.end()), found.end());
    std::vector<std::string> out;
    for (auto& [codePoints, c] : found) out.push_back(std::move(c));
    return out;
}

bool OtherDesigner::forTuning(const std::string& character) {
    uint32_t hash = 2166136261u;
    // The bytes are taken as unsigned so that values above 127 are not sign-extended, and the
    // product wraps at 32 bits. Since both constants are odd, the lowest bit depends only on how
    // many bytes are odd: 一 (E4 B8 80) has none and gives false, 口 (E5 8F A3) has three and gives
    // true.
    for (const unsigned char byte : character) hash = (hash ^ byte) * 16777619u;
    return (hash & 1u) == 0;
}

} // namespace handwriting
