#pragma once
// A child's progress as figures: what the corner's charts, the weekly report
// and the class summary show. Days are day numbers of the child's own
// calendar (common/CalendarDay).

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace progress {

/// One week, Monday to Sunday. A character counts in the week it first
/// reached a step, so a character studied twice is learned once.
struct Week {
    int64_t monday = 0;
    /// Characters first shown in the study scene.
    int studied = 0;
    /// Characters first written with at least 2 stars.
    int writtenWell = 0;
    /// Characters first remembered in a review (any answer but "again").
    int remembered = 0;
    /// Answers given in the review scene, and how many of them were remembered.
    int reviewAnswers = 0;
    int reviewRemembered = 0;

    /// The share of review answers remembered; nothing in a week without any.
    std::optional<double> retention() const;
};

/// The graded sheets of one book by their stars: sheetsByStars[n] sheets got n stars.
struct BookStars {
    int bookNo = 0;
    std::array<int, 4> sheetsByStars{};

    int sheets() const { return sheetsByStars[0] + sheetsByStars[1] + sheetsByStars[2] + sheetsByStars[3]; }
};

/// Minutes the child was busy on one day.
struct DayTime {
    int64_t day = 0;
    int minutes = 0;
};

/// A character the child keeps forgetting, with where it was met so it can be opened.
struct Lapsed {
    std::string character;
    int lapses = 0;
    int bookNo = 0;
    int bookType = 0;
    int catalogIndex = 0;
    int fontIndex = 0;
};

/// Everything since the first record, whatever the weeks shown.
struct Totals {
    int studied = 0;
    int writtenWell = 0;
    int remembered = 0;
    /// Characters that reached any of the three steps.
    int learned = 0;
    int reviewAnswers = 0;
    int reviewRemembered = 0;

    std::optional<double> retention() const;
};

struct Figures {
    /// The first and the last day the figures cover (the last is "today").
    int64_t firstDay = 0;
    int64_t lastDay = 0;
    /// Oldest first, the last one holding today.
    std::vector<Week> weeks;
    /// The share of answers the scheduler plans the next review for.
    double retentionTarget = 0;
    /// Books with graded sheets, by number.
    std::vector<BookStars> books;
    /// Every day from firstDay to lastDay, oldest first.
    std::vector<DayTime> days;
    /// At most kMostLapsed characters, the most lapses first.
    std::vector<Lapsed> mostLapsed;
    Totals totals;

    static constexpr size_t kMostLapsed = 10;
};

} // namespace progress
