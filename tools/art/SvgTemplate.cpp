/*
 * Expands SVG templates in two passes over the text. The first pastes fragments, recursively and
 * in place; the second copies the result to a new string while filling the placeholders. Because
 * pasting comes first, placeholders inside a fragment take the same parameters as the template. A
 * failure in either pass returns a result with `ok` still false and the reason in `error`.
 */
#include "tools/art/SvgTemplate.h"

#include "tools/art/XmlText.h"

#include <fstream>
#include <set>
#include <sstream>

namespace art {
namespace {

// The template is depth 0, so a chain of four fragments is accepted and a reference inside the
// fourth is refused. This also ends the recursion when a fragment names itself.
constexpr int kMaxFragmentDepth = 4;

bool readWhole(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    out = buffer.str();
    return !in.bad();
}

// The two dot names hold no slash, so they need a test of their own.
bool isPlainFileName(const std::string& name) {
    return !name.empty() && name.find('/') == std::string::npos && name != "." && name != "..";
}

// "art/star.svg" gives "art" and a bare "star.svg" gives "."; "/star.svg" gives an empty folder,
// which still joins to "/name".
std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

} // namespace

bool SvgTemplate::pasteFragments(std::string& text, const std::string& sourceName, const std::string& folder, int depth,
                                 std::string& error) {
    size_t from = 0;
    while (true) {
        const size_t open = text.find("{{>", from);
        if (open == std::string::npos) return true;
        const size_t close = text.find("}}", open);
        if (close == std::string::npos) {
            error = sourceName + ": unterminated {{> fragment reference";
            return false;
        }
        // The name is taken exactly as written, spaces included: {{>a.svg}} gives the 5 characters
        // "a.svg".
        const std::string name = text.substr(open + 3, close - open - 3);
        if (!isPlainFileName(name)) {
            error = sourceName + ": fragment \"" + name + "\" must be a file name in the template folder";
            return false;
        }
        if (depth >= kMaxFragmentDepth) {
            error = sourceName + ": fragments nested too deeply at \"" + name + "\"";
            return false;
        }
        std::string fragment;
        const std::string fragmentPath = folder + "/" + name;
        if (!readWhole(fragmentPath, fragment)) {
            error = fragmentPath + ": cannot be read (used by " + sourceName + ")";
            return false;
        }
        // The fragment is expanded before it is pasted, with its own path as the source for
        // messages, though its references still resolve in the same `folder`.
        if (!pasteFragments(fragment, fragmentPath, folder, depth + 1, error)) return false;
        text.replace(open, close + 2 - open, fragment);
        // Skips the pasted text, whose references are already resolved.
        from = open + fragment.size();
    }
}

ExpandedTemplate SvgTemplate::expand(const std::string& text, const std::string& sourceName, const std::string& folder,
                                     const std::map<std::string, std::string>& parameters) {
    ExpandedTemplate result;
    std::string pasted = text;
    if (!pasteFragments(pasted, sourceName, folder, 0, result.error)) return result;

    std::set<std::string> used;
    std::string out;
    out.reserve(pasted.size());
    size_t from = 0;
    while (true) {
        const size_t open = pasted.find("{{", from);
        if (open == std::string::npos) {
            out.append(pasted, from, std::string::npos);
            break;
        }
        const size_t close = pasted.find("}}", open);
        if (close == std::string::npos) {
            result.error = sourceName + ": unterminated {{ placeholder";
            return result;
        }
        out.append(pasted, from, open - from);
        const std::string body = pasted.substr(open + 2, close - open - 2);
        // Only the first bar separates: {{a|b|c}} has the fallback "b|c", and {{a|}} falls back to
        // empty text. Without a bar the whole body is the name.
        const size_t bar = body.find('|');
        const std::string name = body.substr(0, bar);
        const auto given = parameters.find(name);
        std::string value;
        if (given != parameters.end()) {
            const std::optional<std::string> escaped = XmlText::escape(given->second);
            if (!escaped) {
                result.error = sourceName + ": parameter " + name + " holds a control character";
                return result;
            }
            value = *escaped;
            used.insert(name);
        } else if (bar != std::string::npos) {
            // The fallback is template text and goes in unescaped, unlike a given value.
            value = body.substr(bar + 1);
        } else {
            result.error = sourceName + ": parameter " + name + " is required but not given";
            return result;
        }
        // Values go to `out` while the scan stays on `pasted`, so a value containing "{{" is never
        // expanded itself.
        out += value;
        from = close + 2;
    }
    // Catches misspelt names that a fallback would hide: given "fil", a template with
    // {{fill|#fff}} would otherwise quietly render in the fallback colour.
    for (const auto& [name, value] : parameters) {
        if (!used.count(name)) {
            result.error = sourceName + ": parameter " + name + " is not used by the template";
            return result;
        }
    }
    result.ok = true;
    result.svg = std::move(out);
    return result;
}

ExpandedTemplate SvgTemplate::expandFile(const std::string& path,
                                         const std::map<std::string, std::string>& parameters) {
    std::string text;
    if (!readWhole(path, text)) {
        ExpandedTemplate failed;
        failed.error = path + ": cannot be read";
        return failed;
    }
    return expand(text, path, folderOf(path), parameters);
}

} // namespace art
