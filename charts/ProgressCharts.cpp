#include "charts/ProgressCharts.h"

#include "charts/ChartPalette.h"
#include "common/CalendarDay.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace charts {

namespace {

void setColour(cairo_t* cr, Rgb colour) {
    cairo_set_source_rgb(cr, colour.r, colour.g, colour.b);
}

/// A filled rectangle with its edges on whole device units, so its pixels
/// are the colour itself and neighbouring bars do not blur into each other.
void crispRect(cairo_t* cr, double x0, double y0, double x1, double y1, Rgb colour) {
    const double left = std::round(std::min(x0, x1)), right = std::round(std::max(x0, x1));
    const double top = std::round(std::min(y0, y1)), bottom = std::round(std::max(y0, y1));
    if (right <= left || bottom <= top) return;
    setColour(cr, colour);
    cairo_rectangle(cr, left, top, right - left, bottom - top);
    cairo_fill(cr);
}

/// The smallest of 1, 2, 5, 10, 20, 50 ... at least `value` (at least 1).
int niceTop(int value) {
    for (int step = 1;; step *= 10)
        for (int m : {1, 2, 5})
            if (m * step >= value) return m * step;
}

} // namespace

/// Where a chart's data goes inside its card, in device units.
struct ProgressCharts::Plot {
    double left, top, right, bottom;
    double width() const { return right - left; }
    double height() const { return bottom - top; }
    /// The title line's baseline and right end, for legends.
    double titleBaseline, titleRight;
};

ProgressCharts::ProgressCharts(const ChartFont& font, double unit) : font_(font), unit_(unit) {}

void ProgressCharts::roundedBox(cairo_t* cr, Box box, double radius) {
    const double x = box.x, y = box.y, w = box.width, h = box.height;
    const double r = std::min({radius, w / 2, h / 2});
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

std::string ProgressCharts::shortDate(int64_t day) {
    const std::string iso = common::CalendarDay::iso(day); // YYYY-MM-DD
    return std::to_string(std::stoi(iso.substr(5, 2))) + "/" + std::to_string(std::stoi(iso.substr(8, 2)));
}

void ProgressCharts::text(cairo_t* cr, const std::string& utf8, double x, double y, double size, double align) const {
    font_.show(cr, utf8, x, y, size * unit_, align);
}

double ProgressCharts::textWidth(cairo_t* cr, const std::string& utf8, double size) const {
    return font_.width(cr, utf8, size * unit_);
}

ProgressCharts::Plot ProgressCharts::card(cairo_t* cr, Box box, const std::string& title) const {
    const double u = unit_;
    roundedBox(cr, box, 8 * u);
    setColour(cr, palette::kPaper);
    cairo_fill_preserve(cr);
    setColour(cr, palette::kFrame);
    cairo_set_line_width(cr, 1.5 * u);
    cairo_stroke(cr);
    setColour(cr, palette::kHeader);
    const double baseline = box.y + 17 * u;
    text(cr, title, box.x + 10 * u, baseline, 12, 0);
    return Plot{box.x + 30 * u,
                box.y + 27 * u,
                box.x + box.width - 10 * u,
                box.y + box.height - 17 * u,
                baseline,
                box.x + box.width - 10 * u};
}

void ProgressCharts::emptyNote(cairo_t* cr, const Plot& plot) const {
    setColour(cr, palette::kCaption);
    text(cr, "还没有记录", (plot.left + plot.right) / 2, (plot.top + plot.bottom) / 2 + 5 * unit_, 11, 0.5);
}

void ProgressCharts::valueAxis(cairo_t* cr, const Plot& plot, int top) const {
    const int marks[] = {0, top % 2 == 0 ? top / 2 : -1, top};
    for (int mark : marks) {
        if (mark < 0) continue;
        const double y = std::round(plot.bottom - plot.height() * mark / top);
        crispRect(cr, plot.left, y, plot.right, y + std::max(1.0, std::round(unit_ * 0.75)), palette::kGrid);
        setColour(cr, palette::kCaption);
        text(cr, std::to_string(mark), plot.left - 4 * unit_, y + 3.5 * unit_, 9, 1);
    }
}

void ProgressCharts::weekLabels(cairo_t* cr, const Plot& plot, const progress::Figures& figures) const {
    const size_t weeks = figures.weeks.size();
    if (weeks == 0) return;
    const double group = plot.width() / static_cast<double>(weeks);
    const double widest = textWidth(cr, "12/28", 9) * 1.4;
    const size_t step = std::max<size_t>(1, static_cast<size_t>(std::ceil(widest / group)));
    setColour(cr, palette::kCaption);
    for (size_t i = 0; i < weeks; ++i) {
        if ((weeks - 1 - i) % step != 0) continue; // the newest week always has its label
        text(cr, shortDate(figures.weeks[i].monday), plot.left + group * (static_cast<double>(i) + 0.5),
             plot.bottom + 12 * unit_, 9, 0.5);
    }
}

void ProgressCharts::learnedPerWeek(cairo_t* cr, Box box, const progress::Figures& figures) const {
    const Plot plot = card(cr, box, "每周学会的字");
    const struct {
        const char* name;
        Rgb colour;
        int progress::Week::*count;
    } series[] = {{"认识", palette::kStudied, &progress::Week::studied},
                  {"写好", palette::kWrittenWell, &progress::Week::writtenWell},
                  {"记住", palette::kRemembered, &progress::Week::remembered}};
    double legendRight = plot.titleRight;
    for (int s = 2; s >= 0; --s) {
        setColour(cr, palette::kHeader);
        text(cr, series[s].name, legendRight, plot.titleBaseline, 10, 1);
        legendRight -= textWidth(cr, series[s].name, 10) + 4 * unit_;
        crispRect(cr, legendRight - 8 * unit_, plot.titleBaseline - 8 * unit_, legendRight, plot.titleBaseline,
                  series[s].colour);
        legendRight -= 16 * unit_;
    }
    int most = 0;
    for (const progress::Week& week : figures.weeks)
        for (const auto& s : series) most = std::max(most, week.*(s.count));
    const int top = niceTop(most);
    valueAxis(cr, plot, top);
    weekLabels(cr, plot, figures);
    if (most == 0) return emptyNote(cr, plot);
    const double group = plot.width() / static_cast<double>(figures.weeks.size());
    const double bar = group * 0.8 / 3;
    for (size_t i = 0; i < figures.weeks.size(); ++i) {
        const double x = plot.left + group * static_cast<double>(i) + group * 0.1;
        for (int s = 0; s < 3; ++s) {
            const int value = figures.weeks[i].*(series[s].count);
            if (value == 0) continue;
            crispRect(cr, x + bar * s, plot.bottom - plot.height() * value / top, x + bar * (s + 1), plot.bottom,
                      series[s].colour);
        }
    }
}

void ProgressCharts::retention(cairo_t* cr, Box box, const progress::Figures& figures) const {
    const Plot plot = card(cr, box, "复习时记住的比例");
    auto yOf = [&](double share) { return plot.bottom - plot.height() * share; };
    for (int percent : {0, 50, 100}) {
        const double y = std::round(yOf(percent / 100.0));
        crispRect(cr, plot.left, y, plot.right, y + std::max(1.0, std::round(unit_ * 0.75)), palette::kGrid);
        setColour(cr, palette::kCaption);
        text(cr, std::to_string(percent) + "%", plot.left - 4 * unit_, y + 3.5 * unit_, 9, 1);
    }
    weekLabels(cr, plot, figures);
    const double target = yOf(figures.retentionTarget);
    setColour(cr, palette::kTarget);
    const double dash = 4 * unit_;
    cairo_set_dash(cr, &dash, 1, 0);
    cairo_set_line_width(cr, 1.5 * unit_);
    cairo_move_to(cr, plot.left, target);
    cairo_line_to(cr, plot.right, target);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    text(cr, "目标 " + std::to_string(static_cast<int>(std::lround(figures.retentionTarget * 100))) + "%", plot.right,
         target - 3 * unit_, 9, 1);

    const double group = plot.width() / static_cast<double>(std::max<size_t>(1, figures.weeks.size()));
    bool any = false, drawing = false;
    setColour(cr, palette::kRetention);
    cairo_set_line_width(cr, 2.5 * unit_);
    for (size_t i = 0; i < figures.weeks.size(); ++i) {
        const auto share = figures.weeks[i].retention();
        if (!share) {
            drawing = false;
            continue;
        }
        const double x = plot.left + group * (static_cast<double>(i) + 0.5), y = yOf(*share);
        drawing ? cairo_line_to(cr, x, y) : cairo_move_to(cr, x, y);
        drawing = any = true;
    }
    cairo_stroke(cr);
    for (size_t i = 0; i < figures.weeks.size(); ++i) {
        if (const auto share = figures.weeks[i].retention()) {
            cairo_arc(cr, plot.left + group * (static_cast<double>(i) + 0.5), yOf(*share), 3.5 * unit_, 0, 2 * M_PI);
            cairo_fill(cr);
        }
    }
    if (!any) emptyNote(cr, plot);
}

void ProgressCharts::starsPerBook(cairo_t* cr, Box box, const progress::Figures& figures) const {
    Plot plot = card(cr, box, "每册的星星");
    plot.left = box.x + 44 * unit_;
    double legendRight = plot.titleRight;
    for (int stars = 0; stars <= 3; ++stars) {
        setColour(cr, palette::kHeader);
        const std::string name = std::to_string(stars) + "★";
        text(cr, name, legendRight, plot.titleBaseline, 9, 1);
        legendRight -= textWidth(cr, name, 9) + 3 * unit_;
        crispRect(cr, legendRight - 7 * unit_, plot.titleBaseline - 7 * unit_, legendRight, plot.titleBaseline,
                  palette::kStars[stars]);
        legendRight -= 12 * unit_;
    }
    if (figures.books.empty()) return emptyNote(cr, plot);
    int most = 1;
    for (const progress::BookStars& book : figures.books) most = std::max(most, book.sheets());
    const double rowHeight = std::min(plot.height() / static_cast<double>(figures.books.size()), 18 * unit_);
    const double barRoom = plot.width() - 24 * unit_;
    for (size_t row = 0; row < figures.books.size(); ++row) {
        const progress::BookStars& book = figures.books[row];
        const double top = plot.top + rowHeight * static_cast<double>(row);
        setColour(cr, palette::kHeader);
        text(cr, "第" + std::to_string(book.bookNo) + "册", plot.left - 4 * unit_, top + rowHeight * 0.5 + 4 * unit_,
             std::min(10.0, rowHeight / unit_ * 0.7), 1);
        double x = plot.left;
        for (int stars = 3; stars >= 0; --stars) {
            const double width = barRoom * book.sheetsByStars[static_cast<size_t>(stars)] / most;
            crispRect(cr, x, top + rowHeight * 0.15, x + width, top + rowHeight * 0.85, palette::kStars[stars]);
            x += width;
        }
        setColour(cr, palette::kCaption);
        text(cr, std::to_string(book.sheets()), x + 4 * unit_, top + rowHeight * 0.5 + 3.5 * unit_,
             std::min(9.0, rowHeight / unit_ * 0.65), 0);
    }
}

void ProgressCharts::timePerDay(cairo_t* cr, Box box, const progress::Figures& figures) const {
    int total = 0, most = 0;
    for (const progress::DayTime& day : figures.days) {
        total += day.minutes;
        most = std::max(most, day.minutes);
    }
    const Plot plot = card(cr, box, "每天练习的时间（分钟）");
    setColour(cr, palette::kHeader);
    text(cr, "共 " + std::to_string(total) + " 分钟", plot.titleRight, plot.titleBaseline, 10, 1);
    const int top = niceTop(most);
    valueAxis(cr, plot, top);
    weekLabels(cr, plot, figures);
    if (most == 0) return emptyNote(cr, plot);
    // A slot for every day of the weeks shown, the days after today empty,
    // so the weeks line up with the other charts' weeks.
    const double slot = plot.width() / static_cast<double>(std::max<size_t>(1, figures.weeks.size() * 7));
    for (const progress::DayTime& day : figures.days) {
        const double x = plot.left + slot * static_cast<double>(day.day - figures.firstDay);
        crispRect(cr, x + slot * 0.15, plot.bottom - plot.height() * day.minutes / top, x + slot * 0.85, plot.bottom,
                  palette::kTime);
    }
}

} // namespace charts
