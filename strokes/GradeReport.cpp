/*
 * Builds the JSON texts by joining strings, so the literals here fix the key order and the
 * spacing; texts go through nlohmann::json for their quotes and escapes. gradeJson embeds the list
 * that strokesJson makes, while mediansJson stands apart and rounds coordinates to whole numbers.
 */
#include "strokes/GradeReport.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace strokes {
namespace {

std::string quoted(std::string_view text) {
    // The replace handler turns invalid UTF-8 into U+FFFD; with the default strict handler dump
    // would throw on it.
    return nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string number(double value) {
    // Halves round away from zero, so 2.5 gives 3 and -2.5 gives -3, with no decimal point.
    return std::to_string(static_cast<long long>(std::lround(value)));
}

} // namespace

std::string GradeReport::strokesJson(const std::vector<Judgement>& judgements) {
    std::string out = "[";
    for (size_t i = 0; i < judgements.size(); ++i) {
        if (i > 0) out += ", ";
        if (judgements[i].verdict == Verdict::Ok)
            out += "{\"ok\": true}";
        else
            out += "{\"ok\": false, \"why\": " + quoted(verdictName(judgements[i].verdict)) + "}";
    }
    return out + "]";
}

std::string GradeReport::gradeJson(std::string_view character, int expected, const std::vector<Judgement>& judgements,
                                   int stars) {
    return "{\"char\": " + quoted(character) + ", \"expected\": " + std::to_string(expected) +
           ", \"strokes\": " + strokesJson(judgements) + ", \"stars\": " + std::to_string(stars) + "}";
}

std::string GradeReport::mediansJson(std::string_view character, const CharacterMedians& medians) {
    std::string out = "{\"char\": " + quoted(character) + ", \"strokes\": [";
    for (size_t s = 0; s < medians.size(); ++s) {
        out += s > 0 ? ", [" : "[";
        for (size_t p = 0; p < medians[s].size(); ++p) {
            if (p > 0) out += ", ";
            out += "[" + number(medians[s][p].x) + ", " + number(medians[s][p].y) + "]";
        }
        out += "]";
    }
    return out + "]}";
}

} // namespace strokes
