/*
 * Turns a character file into outlines and medians, or into one error message that names the
 * source. load() reads the bytes and hands them to fromJson(), which checks the document's shape
 * before it touches single strokes. Validation stops at the first problem, and a half-built
 * character is never returned.
 */
#include "tools/strokegif/StrokeCharacter.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <sstream>

namespace strokegif {
namespace {

// Appends the points to `median` and, on failure, sets `problem` to the tail of a sentence that
// the caller completes with the stroke's label. Points read before a bad one stay in `median`, so
// the caller has to drop it on false. A median that passes has at least one point, which the
// renderer relies on when it reads median[0].
bool readMedian(const nlohmann::json& value, std::vector<Point>& median, std::string& problem) {
    if (!value.is_array() || value.empty()) {
        problem = "is not a non-empty list of points";
        return false;
    }
    for (const nlohmann::json& point : value) {
        if (!point.is_array() || point.size() != 2 || !point[0].is_number() || !point[1].is_number()) {
            problem = "has a point that is not a pair of numbers";
            return false;
        }
        const double x = point[0].get<double>();
        const double y = point[1].get<double>();
        if (!std::isfinite(x) || !std::isfinite(y)) {
            problem = "has a point that is not finite";
            return false;
        }
        median.push_back({x, y});
    }
    return true;
}

} // namespace

std::optional<StrokeCharacter> StrokeCharacter::load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot open";
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        error = path + ": read error";
        return std::nullopt;
    }
    return fromJson(text.str(), path, error);
}

std::optional<StrokeCharacter> StrokeCharacter::fromJson(const std::string& text, const std::string& sourceName,
                                                         std::string& error) {
    // With exceptions turned off, a syntax error gives a discarded value instead of a throw. Empty
    // text ends up here too.
    const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded()) {
        error = sourceName + ": not valid JSON";
        return std::nullopt;
    }
    // Both keys must be known to exist before the lookups below, since operator[] on a const JSON
    // object must not be given a missing key.
    if (!document.is_object() || !document.contains("strokes") || !document.contains("medians")) {
        error = sourceName + ": expected an object with \"strokes\" and \"medians\"";
        return std::nullopt;
    }
    const nlohmann::json& strokes = document["strokes"];
    const nlohmann::json& medians = document["medians"];
    if (!strokes.is_array() || !medians.is_array() || strokes.empty()) {
        error = sourceName + ": \"strokes\" and \"medians\" must be lists, with at least one stroke";
        return std::nullopt;
    }
    // The two lists are paired by index, so their lengths have to agree.
    if (strokes.size() != medians.size()) {
        error = sourceName + ": " + std::to_string(strokes.size()) + " strokes but " + std::to_string(medians.size()) +
                " medians";
        return std::nullopt;
    }

    StrokeCharacter character;
    for (size_t i = 0; i < strokes.size(); ++i) {
        const std::string label = sourceName + ": stroke " + std::to_string(i + 1);
        // get_ref() below throws on any other type, so this test must come first.
        if (!strokes[i].is_string()) {
            error = label + ": outline is not a string";
            return std::nullopt;
        }
        std::string problem;
        std::optional<SvgPath> outline = SvgPath::parse(strokes[i].get_ref<const std::string&>(), problem);
        if (!outline) {
            error = label + ": outline: " + problem;
            return std::nullopt;
        }
        Stroke stroke{std::move(*outline), {}};
        if (!readMedian(medians[i], stroke.median, problem)) {
            error = label + ": median " + problem;
            return std::nullopt;
        }
        character.strokes_.push_back(std::move(stroke));
    }
    return character;
}

} // namespace strokegif
