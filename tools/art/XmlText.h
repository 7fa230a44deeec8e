#pragma once
// Text placed into generated XML (plists, SVG templates) must survive a
// conforming parser unchanged, including characters XML would normalise.

#include <optional>
#include <string>

namespace art {

class XmlText {
public:
    /// Escapes `text` for element content and attribute values. Returns nothing
    /// when `text` holds a character XML 1.0 cannot carry at all (C0 controls
    /// other than tab, line feed and carriage return; U+FFFE; U+FFFF).
    static std::optional<std::string> escape(const std::string& text);
};

} // namespace art
