/*
 * Builds a child's report in memory and passes the finished bytes to PracticePrint::save. The
 * figures are read first, then the fonts loaded, the page drawn and the PDF closed; a failure in
 * reading, fonts or closing returns before save.
 */
#include "tools/quillora-print/ProgressReport.h"

#include "charts/PageFonts.h"
#include "charts/PdfDocument.h"
#include "charts/ReportPage.h"
#include "common/CalendarDay.h"
#include "progress/FiguresReader.h"

std::optional<std::string> ProgressReport::write(const PracticePrint::Sources& sources, const Request& request,
                                                 const std::string& out, std::string& error) {
    const auto figures = progress::FiguresReader::read(request.recordsFolder, request.today, request.weeks, error);
    if (!figures) return std::nullopt;
    const charts::PageFonts fonts(sources.packageDir);
    // A constructor can't return a failure, so the fonts are asked for theirs before the page uses
    // them.
    if (!fonts.error().empty()) {
        error = fonts.error();
        return std::nullopt;
    }
    const std::string title = charts::ReportPage::title(request.childName);
    charts::PdfDocument pdf(charts::PdfDocument::kA4Width, charts::PdfDocument::kA4Height, title);
    charts::ReportPage::draw(pdf.cr(), *figures, {request.childName, request.today}, fonts.labels, fonts.characters);
    const std::string bytes = pdf.finish(error);
    if (bytes.empty()) return std::nullopt;
    // The base name matters only when out is empty, for example "report-2026-12-25" for a child
    // without a name.
    return PracticePrint::save(
        bytes, out,
        PracticePrint::childBase("report", request.childName) + "-" + common::CalendarDay::iso(request.today), error);
}
