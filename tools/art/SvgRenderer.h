#pragma once
// Renders finished SVG text into an RGBA PNG at the SVG's own pixel size.

#include <string>

namespace art {

class SvgRenderer {
public:
    /// Renders `svg` (named `sourceName` in messages) and replaces `pngPath`
    /// atomically. Returns an empty string on success, else the message.
    static std::string renderToPng(const std::string& svg, const std::string& sourceName, const std::string& pngPath);
};

} // namespace art
