#pragma once
// The class summary's one A4 page: a row per child (characters learned,
// review retention, stars per book), the characters the class forgets most,
// and the archives that were refused.

#include "charts/ChartFont.h"
#include "progress/ClassSummary.h"

#include <string>
#include <vector>

typedef struct _cairo cairo_t;

namespace charts {

class ClassPage {
public:
    /// An archive left out, and why.
    struct Refused {
        std::string name, reason;
    };
    /// Books the page has a column for.
    static constexpr int kBooks = 12;

    /// Draws the page on `cr` (points, y down, an A4 page).
    static void draw(cairo_t* cr, const progress::ClassSummary& summary, const std::vector<Refused>& refused,
                     int64_t today, const ChartFont& labels, const ChartFont& characters);
};

} // namespace charts
