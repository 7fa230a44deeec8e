/*
 * Draws a class report on one A4 page: a title, a table with a row per child, the characters the
 * class forgets most, and any backups that were refused. Positions are fixed except for the row
 * height, which shrinks with the number of children so that the table stays above the block below
 * it. The header and the rows share the same column starts and must move together. Cairo keeps the
 * current colour between calls, so each helper sets its own before drawing.
 */
#include "charts/ClassPage.h"

#include "charts/ChartPalette.h"
#include "charts/PdfDocument.h"
#include "common/CalendarDay.h"
#include "common/Utf8.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace charts {

namespace {

constexpr double kMargin = 36;
constexpr double kWidth = PdfDocument::kA4Width - 2 * kMargin;
// The rows must end by kTableBottom, because the forgotten characters are placed relative to it
// and not to the last row.
constexpr double kTableTop = 112, kTableBottom = 650;
// Column starts: name, learned, retention, then one column per book.
constexpr double kLearnedX = kMargin + 96, kRetentionX = kMargin + 184, kBooksX = kMargin + 272;
// The book columns divide whatever width the three fixed columns leave, so a different kBooks
// changes their spacing but not the right edge.
constexpr double kBookColumn = (kMargin + kWidth - kBooksX) / ClassPage::kBooks;

void colour(cairo_t* cr, Rgb rgb) {
    cairo_set_source_rgb(cr, rgb.r, rgb.g, rgb.b);
}

/// A bar of `share` (0 to 1) of `width` behind a figure.
void shareBar(cairo_t* cr, double x, double y, double width, double height, double share, Rgb rgb) {
    colour(cr, palette::kGrid);
    cairo_rectangle(cr, x, y, width, height);
    cairo_fill(cr);
    colour(cr, rgb);
    // The clamp keeps a share outside 0 to 1 from drawing beyond the grey track or to its left.
    cairo_rectangle(cr, x, y, width * std::clamp(share, 0.0, 1.0), height);
    cairo_fill(cr);
}

void header(cairo_t* cr, double y, const ChartFont& labels) {
    colour(cr, palette::kHeader);
    labels.show(cr, "姓名", kMargin, y, 10);
    labels.show(cr, "学会的字", kLearnedX, y, 10);
    labels.show(cr, "复习记住", kRetentionX, y, 10);
    // This caption sits 13 units higher to leave the header line itself for the book numbers, each
    // centred in its column by the - 0.5.
    labels.show(cr, "各册的星星", kBooksX, y - 13, 10);
    for (int book = 1; book <= ClassPage::kBooks; ++book)
        labels.show(cr, std::to_string(book), kBooksX + kBookColumn * (book - 0.5), y, 8, 0.5);
}

void childRow(cairo_t* cr, const progress::ChildFigures& child, double top, double height, int mostLearned,
              const ChartFont& labels) {
    const progress::Totals& t = child.figures.totals;
    // Text scales with the row up to 9.5: a row 18 high would allow 12.24 and gets 9.5, while one
    // 10 high gets 6.8.
    const double size = std::min(9.5, height * 0.68), baseline = top + height * 0.72;
    colour(cr, Rgb{0.15, 0.1, 0.05});
    labels.show(cr, common::Utf8::printable(child.name, 8), kMargin, baseline, size);
    const double barHeight = height * 0.5, barTop = top + height * 0.25;
    // The bar compares children with each other: the one who has learned most fills it, and
    // someone with half as many fills half. When nobody has learned anything, the test avoids a
    // division by zero.
    shareBar(cr, kLearnedX + 26, barTop, 54, barHeight,
             mostLearned > 0 ? static_cast<double>(t.learned) / mostLearned : 0, palette::kStudied);
    colour(cr, palette::kHeader);
    // The figure is right-aligned to end 4 units before its bar, so more digits grow to the left.
    labels.show(cr, std::to_string(t.learned), kLearnedX + 22, baseline, size, 1);
    // A missing retention differs from 0%: both leave the bar empty, but the missing one is shown
    // as a dash. A value of 0.876 is shown as 88%.
    const auto retention = t.retention();
    shareBar(cr, kRetentionX + 30, barTop, 54, barHeight, retention.value_or(0), palette::kRetention);
    colour(cr, palette::kHeader);
    labels.show(cr, retention ? std::to_string(static_cast<int>(std::lround(*retention * 100))) + "%" : "—",
                kRetentionX + 26, baseline, size, 1);
    for (const progress::BookStars& book : child.figures.books) {
        // A book number outside the header's range has no column, and its stars would land over
        // other columns or off the table.
        if (book.bookNo < 1 || book.bookNo > ClassPage::kBooks) continue;
        const int stars = progress::ClassSummary::starsOf(book);
        colour(cr, stars > 0 ? palette::kHeader : palette::kCaption);
        labels.show(cr, std::to_string(stars), kBooksX + kBookColumn * (book.bookNo - 0.5), baseline, size * 0.9, 0.5);
    }
}

void classLapsed(cairo_t* cr, const progress::ClassSummary& summary, double top, const ChartFont& labels,
                 const ChartFont& characters) {
    colour(cr, palette::kHeader);
    labels.show(cr, "全班最常忘的字", kMargin, top, 12);
    if (summary.mostLapsed().empty()) {
        colour(cr, palette::kCaption);
        labels.show(cr, "还没有忘记过的字", kMargin, top + 24, 10);
        return;
    }
    // Ten cells with a gap of 6 after each fill the width exactly, so an eleventh entry would
    // start beyond the right margin.
    const double cell = kWidth / 10 - 6;
    for (size_t i = 0; i < summary.mostLapsed().size(); ++i) {
        const progress::ClassLapsed& lapsed = summary.mostLapsed()[i];
        const double x = kMargin + static_cast<double>(i) * (cell + 6), y = top + 8;
        colour(cr, palette::kTarget);
        cairo_set_line_width(cr, 1);
        cairo_rectangle(cr, x, y, cell, cell);
        cairo_stroke(cr);
        colour(cr, Rgb{0, 0, 0});
        characters.show(cr, lapsed.character, x + cell / 2, y + cell * 0.82, cell * 0.8, 0.5);
        colour(cr, palette::kCaption);
        labels.show(cr, std::to_string(lapsed.lapses) + "次·" + std::to_string(lapsed.children) + "人", x + cell / 2,
                    y + cell + 11, 8, 0.5);
    }
}

} // namespace

void ClassPage::draw(cairo_t* cr, const progress::ClassSummary& summary, const std::vector<Refused>& refused,
                     int64_t today, const ChartFont& labels, const ChartFont& characters) {
    colour(cr, Rgb{1, 1, 1});
    // The white background must come first, as painting covers the whole page.
    cairo_paint(cr);
    colour(cr, palette::kHeader);
    labels.show(cr, "班级学习情况", kMargin, 62, 22);
    colour(cr, palette::kCaption);
    labels.show(cr, std::to_string(summary.children().size()) + " 个孩子，截至 " + common::CalendarDay::iso(today),
                kMargin, 82, 11);
    header(cr, kTableTop, labels);
    // Counting at least one row keeps the height division valid for an empty class.
    const size_t rows = std::max<size_t>(1, summary.children().size());
    // There are 532 units for rows, so up to 29 children get the full 18 each, while 40 get 13.3.
    const double height = std::min(18.0, (kTableBottom - kTableTop - 6) / static_cast<double>(rows));
    // The maximum needs its own pass, because the first row's bar already depends on it.
    int mostLearned = 0;
    for (const progress::ChildFigures& child : summary.children())
        mostLearned = std::max(mostLearned, child.figures.totals.learned);
    for (size_t i = 0; i < summary.children().size(); ++i) {
        const double top = kTableTop + 6 + height * static_cast<double>(i);
        // Every second row is tinted before its text is drawn, since the fill would otherwise
        // cover the text.
        if (i % 2 == 1) {
            colour(cr, palette::kPaper);
            cairo_rectangle(cr, kMargin - 4, top, kWidth + 8, height);
            cairo_fill(cr);
        }
        childRow(cr, summary.children()[i], top, height, mostLearned, labels);
    }
    classLapsed(cr, summary, kTableBottom + 24, labels, characters);
    if (refused.empty()) return;
    colour(cr, palette::kTarget);
    // Each further line moves y down by 12 before it is drawn. Three refusals and the closing
    // count end 14 units above the page's bottom edge.
    double y = PdfDocument::kA4Height - 62;
    labels.show(cr, "没有读入的备份：", kMargin, y, 9);
    for (size_t i = 0; i < refused.size() && i < 3; ++i)
        labels.show(cr,
                    common::Utf8::printable(refused[i].name, 40) + "（" +
                        common::Utf8::printable(refused[i].reason, 90) + "）",
                    kMargin, y += 12, 8);
    // The number is the total, including the three already listed.
    if (refused.size() > 3) labels.show(cr, "……共 " + std::to_string(refused.size()) + " 个", kMargin, y += 12, 8);
}

} // namespace charts
