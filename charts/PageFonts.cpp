#include "charts/PageFonts.h"

namespace charts {

PageFonts::PageFonts(const std::string& packageDir)
    : labels(packageDir + kLabelFile), characters(packageDir + kCharacterFile) {}

std::string PageFonts::error() const {
    if (!labels.ok()) return labels.error();
    return characters.ok() ? std::string() : characters.error();
}

} // namespace charts
