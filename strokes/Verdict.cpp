/*
 * Converts verdicts to report names and back by searching one shared table, so each listed pair
 * reads back as it was written.
 */
#include "strokes/Verdict.h"

#include <array>
#include <utility>

namespace strokes {
namespace {

constexpr std::array<std::pair<Verdict, std::string_view>, 9> kNames{{
    {Verdict::Ok, "ok"},
    {Verdict::Direction, "direction"},
    {Verdict::Place, "place"},
    {Verdict::Shape, "shape"},
    {Verdict::Short, "short"},
    {Verdict::Order, "order"},
    {Verdict::Extra, "extra"},
    {Verdict::Length, "length"},
    {Verdict::Cross, "cross"},
}};

} // namespace

std::string_view verdictName(Verdict verdict) {
    for (const auto& [value, name] : kNames)
        if (value == verdict) return name;
    // Only a value without a row in the table gets here; its name reads back as Verdict::Shape,
    // not as the original value.
    return "shape";
}

std::optional<Verdict> verdictFromName(std::string_view name) {
    for (const auto& [value, known] : kNames)
        if (known == name) return value;
    return std::nullopt;
}

} // namespace strokes
