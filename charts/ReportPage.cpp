#include "charts/ReportPage.h"

#include "charts/ChartPalette.h"
#include "charts/PdfDocument.h"
#include "charts/ProgressCharts.h"
#include "common/CalendarDay.h"

#include <cairo.h>

#include <cmath>

namespace charts {

namespace {

constexpr double kMargin = 36;
constexpr double kWidth = PdfDocument::kA4Width - 2 * kMargin;

void colour(cairo_t* cr, Rgb rgb) {
    cairo_set_source_rgb(cr, rgb.r, rgb.g, rgb.b);
}

std::string percent(const std::optional<double>& share) {
    return share ? std::to_string(static_cast<int>(std::lround(*share * 100))) + "%" : "—";
}

void heading(cairo_t* cr, const progress::Figures& figures, const ReportPage::Heading& heading,
             const ChartFont& labels) {
    colour(cr, palette::kHeader);
    labels.show(cr, ReportPage::title(heading.childName), kMargin, 66, 22);
    colour(cr, palette::kCaption);
    labels.show(cr,
                common::CalendarDay::iso(figures.firstDay) + " 至 " + common::CalendarDay::iso(figures.lastDay) +
                    "，共 " + std::to_string(figures.weeks.size()) + " 周",
                kMargin, 88, 11);
    const progress::Totals& t = figures.totals;
    labels.show(cr,
                "学会 " + std::to_string(t.learned) + " 个字 · 复习记住 " + percent(t.retention()) + "（目标 " +
                    percent(figures.retentionTarget) + "）",
                kMargin + kWidth, 88, 11, 1);
}

// Ten 田字格 cells with the characters forgotten most and how often.
void mostLapsed(cairo_t* cr, const progress::Figures& figures, double top, const ChartFont& labels,
                const ChartFont& characters) {
    colour(cr, palette::kHeader);
    labels.show(cr, "最常忘的字", kMargin, top, 12);
    if (figures.mostLapsed.empty()) {
        colour(cr, palette::kCaption);
        labels.show(cr, "还没有忘记过的字", kMargin, top + 24, 11);
        return;
    }
    const double cell = kWidth / 10 - 6;
    for (size_t i = 0; i < figures.mostLapsed.size(); ++i) {
        const double x = kMargin + static_cast<double>(i) * (cell + 6), y = top + 10;
        colour(cr, palette::kTarget);
        cairo_set_line_width(cr, 1);
        cairo_rectangle(cr, x, y, cell, cell);
        cairo_stroke(cr);
        const double dash = 2;
        cairo_set_dash(cr, &dash, 1, 0);
        cairo_set_line_width(cr, 0.5);
        cairo_move_to(cr, x + cell / 2, y);
        cairo_line_to(cr, x + cell / 2, y + cell);
        cairo_move_to(cr, x, y + cell / 2);
        cairo_line_to(cr, x + cell, y + cell / 2);
        cairo_stroke(cr);
        cairo_set_dash(cr, nullptr, 0, 0);
        colour(cr, Rgb{0, 0, 0});
        characters.show(cr, figures.mostLapsed[i].character, x + cell / 2, y + cell * 0.82, cell * 0.8, 0.5);
        colour(cr, palette::kCaption);
        labels.show(cr, "忘了" + std::to_string(figures.mostLapsed[i].lapses) + "次", x + cell / 2, y + cell + 13, 9,
                    0.5);
    }
}

} // namespace

std::string ReportPage::title(const std::string& childName) {
    return childName.empty() ? "学习报告" : childName + "的学习报告";
}

void ReportPage::draw(cairo_t* cr, const progress::Figures& figures, const Heading& heading, const ChartFont& labels,
                      const ChartFont& characters) {
    colour(cr, Rgb{1, 1, 1});
    cairo_paint(cr);
    charts::heading(cr, figures, heading, labels);
    const ProgressCharts charts(labels, 1);
    const double half = (kWidth - 10) / 2;
    charts.learnedPerWeek(cr, {kMargin, 104, kWidth, 200}, figures);
    charts.retention(cr, {kMargin, 316, half, 170}, figures);
    charts.starsPerBook(cr, {kMargin + half + 10, 316, half, 170}, figures);
    charts.timePerDay(cr, {kMargin, 498, kWidth, 140}, figures);
    mostLapsed(cr, figures, 668, labels, characters);
    colour(cr, palette::kCaption);
    labels.show(cr, "打印于 " + common::CalendarDay::iso(heading.printedOn), kMargin + kWidth,
                PdfDocument::kA4Height - 24, 9, 1);
}

} // namespace charts
