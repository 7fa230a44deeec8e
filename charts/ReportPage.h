#pragma once
// The weekly report: one A4 page with the child's name and the dates, the
// corner's four charts and the characters forgotten most.

#include "charts/ChartFont.h"
#include "progress/Figures.h"

#include <string>

typedef struct _cairo cairo_t;

namespace charts {

class ReportPage {
public:
    /// What the page says besides the figures.
    struct Heading {
        std::string childName; ///< may be empty: the title then names no one
        int64_t printedOn = 0; ///< a day number
    };

    /// Draws the page on `cr` (points, y down, an A4 page) with `labels` for
    /// the texts and `characters` (the brush face) for the characters.
    static void draw(cairo_t* cr, const progress::Figures& figures, const Heading& heading, const ChartFont& labels,
                     const ChartFont& characters);
    /// "小明的学习报告", or "学习报告" without a name.
    static std::string title(const std::string& childName);
};

} // namespace charts
