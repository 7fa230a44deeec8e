#pragma once
// Reads a child's progress from a records folder (its user_record.db3, which
// holds the sheets, their grades and the review deck), read-only: the corner
// and the tools never change what they show.

#include "progress/Figures.h"

#include <cstdint>
#include <optional>
#include <string>

namespace progress {

class FiguresReader {
public:
    /// Weeks a report may cover.
    static constexpr int kMostWeeks = 53;

    /// The figures of the `weeks` weeks (1 to kMostWeeks) up to `today`, a
    /// day number. A folder without records gives figures of nothing; a
    /// database that cannot be read gives nothing, and `error` says why.
    static std::optional<Figures> read(const std::string& recordsFolder, int64_t today, int weeks, std::string& error);
};

} // namespace progress
