#pragma once
// The two faces of the package a printed page is drawn with: the rounded
// face of its labels and the brush face of its characters, the app's own.

#include "charts/ChartFont.h"

#include <string>

namespace charts {

class PageFonts {
public:
    static constexpr const char* kLabelFile = "fonts/huawenyuanti.ttf";
    static constexpr const char* kCharacterFile = "fonts/kt.ttf";

    /// Loads both from `packageDir` (ending in '/'); check error().
    explicit PageFonts(const std::string& packageDir);

    /// Why the labels' face, else the characters', could not be loaded;
    /// empty when both were.
    std::string error() const;

    const ChartFont labels;
    const ChartFont characters;
};

} // namespace charts
