/*
 * Turns JSON text into a Writing, refusing the whole text at the first fault instead of dropping
 * the bad stroke. Reading a file only loads its bytes and hands them to the parser, so both entry
 * points apply the same checks. The problem text is written only on refusal; after a success it
 * keeps whatever it held before.
 */
#include "strokes/WritingFile.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace strokes {

std::optional<Writing> WritingFile::parse(std::string_view text, bool needsCharacter, std::string& problem) {
    // With exceptions off, malformed JSON comes back as a discarded value, which the check below
    // refuses.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    const bool hasCharacter = doc.is_object() && doc.contains("char") && doc["char"].is_string();
    // The contains test must precede the lookup: indexing a const object by a missing key is
    // undefined.
    if (doc.is_discarded() || !doc.is_object() || (needsCharacter && !hasCharacter) || !doc.contains("strokes") ||
        !doc["strokes"].is_array()) {
        problem = needsCharacter ? "expected {\"char\": \"X\", \"strokes\": [[[x, y], ...], ...]}"
                                 : "expected {\"strokes\": [[[x, y], ...], ...]}";
        return std::nullopt;
    }
    // When no character is needed, a "char" that is not a string counts as absent. An empty
    // "strokes" list passes and gives a writing without strokes.
    Writing writing{hasCharacter ? doc["char"].get<std::string>() : std::string(), {}};
    for (size_t s = 0; s < doc["strokes"].size(); ++s) {
        const nlohmann::json& stroke = doc["strokes"][s];
        const std::string label = "stroke " + std::to_string(s + 1);
        if (!stroke.is_array() || stroke.empty()) {
            problem = label + " is not a non-empty list of points";
            return std::nullopt;
        }
        Polyline line;
        for (const nlohmann::json& point : stroke) {
            if (!point.is_array() || point.size() != 2 || !point[0].is_number() || !point[1].is_number() ||
                !std::isfinite(point[0].get<double>()) || !std::isfinite(point[1].get<double>())) {
                problem = label + " has a point that is not a pair of finite numbers";
                return std::nullopt;
            }
            line.push_back({point[0].get<double>(), point[1].get<double>()});
        }
        writing.strokes.push_back(std::move(line));
    }
    return writing;
}

std::optional<Writing> WritingFile::read(const std::string& path, bool needsCharacter, std::string& problem) {
    std::ifstream in(path, std::ios::binary);
    // On some platforms a directory opens as a stream, so opening alone does not prove a readable
    // file.
    if (!in || !std::filesystem::is_regular_file(path)) {
        problem = "cannot open";
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str(), needsCharacter, problem);
}

} // namespace strokes
