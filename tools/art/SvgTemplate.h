#pragma once
// Art is kept as a few parameterised SVG templates (one star rendered at four
// phases, one button face with many labels) so the style stays consistent.
// Syntax: {{name}} is replaced by a parameter, {{name|fallback}} uses the
// fallback when the parameter is not given, {{>fragment.svg}} pastes a file
// from the template's own folder (shared gradients and filters).

#include <map>
#include <string>

namespace art {

struct ExpandedTemplate {
    bool ok = false;
    std::string svg;
    std::string error;
};

class SvgTemplate {
public:
    /// Reads the template at `path`, pastes its fragments and substitutes
    /// `parameters` (values are XML-escaped). Fails on a missing parameter,
    /// a parameter the template never uses, or a fragment outside its folder.
    static ExpandedTemplate expandFile(const std::string& path, const std::map<std::string, std::string>& parameters);

    /// The same over template text already in memory; fragments resolve in `folder`.
    static ExpandedTemplate expand(const std::string& text, const std::string& sourceName, const std::string& folder,
                                   const std::map<std::string, std::string>& parameters);

private:
    static bool pasteFragments(std::string& text, const std::string& sourceName, const std::string& folder, int depth,
                               std::string& error);
};

} // namespace art
