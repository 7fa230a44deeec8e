#pragma once
// The pictures of a child's progress, drawn with cairo into a box of any
// cairo surface: the corner's textures and the report's PDF page use the
// same drawing. Every chart is a card of the app's paper colour with its
// title; bars and lines are snapped to whole device units, so a chart drawn
// at the size it is shown stays crisp at every window size.

#include "charts/ChartFont.h"
#include "progress/Figures.h"

#include <string>

typedef struct _cairo cairo_t;

namespace charts {

/// A box in device units, y down.
struct Box {
    double x = 0, y = 0, width = 0, height = 0;
};

class ProgressCharts {
public:
    /// Draws with `font`; `unit` is the size of one point of text and line
    /// widths in device units (1 on paper, the design scale on screen).
    ProgressCharts(const ChartFont& font, double unit);

    /// Characters learned per week: studied, written with 2 stars or more,
    /// remembered at review, as three bars a week.
    void learnedPerWeek(cairo_t* cr, Box box, const progress::Figures& figures) const;
    /// The share of review answers remembered each week as a line, beside the
    /// scheduler's target as a dashed line; weeks without answers are gaps.
    void retention(cairo_t* cr, Box box, const progress::Figures& figures) const;
    /// Each book's graded sheets as a bar stacked by stars, 3 stars first.
    void starsPerBook(cairo_t* cr, Box box, const progress::Figures& figures) const;
    /// Minutes a day as a strip of bars, with the total.
    void timePerDay(cairo_t* cr, Box box, const progress::Figures& figures) const;

    /// "M/D" of a day number, as the axes label days.
    static std::string shortDate(int64_t day);
    /// A new path around `box` with corners of `radius` (at most half its
    /// side): the charts' cards and the panels the app draws.
    static void roundedBox(cairo_t* cr, Box box, double radius);

private:
    struct Plot;
    Plot card(cairo_t* cr, Box box, const std::string& title) const;
    void text(cairo_t* cr, const std::string& utf8, double x, double y, double size, double align) const;
    double textWidth(cairo_t* cr, const std::string& utf8, double size) const;
    void emptyNote(cairo_t* cr, const Plot& plot) const;
    void valueAxis(cairo_t* cr, const Plot& plot, int top) const;
    void weekLabels(cairo_t* cr, const Plot& plot, const progress::Figures& figures) const;

    const ChartFont& font_;
    double unit_;
};

} // namespace charts
