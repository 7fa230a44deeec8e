#include "charts/PdfDocument.h"

#include <cairo-pdf.h>
#include <cairo.h>

namespace charts {

namespace {

cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

} // namespace

PdfDocument::PdfDocument(double width, double height) {
    surface_ = cairo_pdf_surface_create_for_stream(appendBytes, &bytes_, width, height);
    cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_CREATOR, "Quillora");
    cr_ = cairo_create(surface_);
}

PdfDocument::PdfDocument(double width, double height, const std::string& title) : PdfDocument(width, height) {
    cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_TITLE, title.c_str());
}

PdfDocument::~PdfDocument() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

void PdfDocument::nextPage() {
    cairo_show_page(cr_);
}

std::string PdfDocument::finish(std::string& error) {
    cairo_status_t status = cairo_status(cr_);
    cairo_surface_finish(surface_);
    if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface_);
    if (status != CAIRO_STATUS_SUCCESS || bytes_.empty()) {
        error = std::string("cannot write the PDF: ") + cairo_status_to_string(status);
        return {};
    }
    return std::move(bytes_);
}

int PdfDocument::finishSurface(std::string& bytes) {
    cairo_surface_finish(surface_);
    const cairo_status_t status = cairo_surface_status(surface_);
    if (status == CAIRO_STATUS_SUCCESS) bytes = std::move(bytes_);
    return status;
}

} // namespace charts
