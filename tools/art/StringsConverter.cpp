/*
 * Turns a flat JSON object of texts into an XML property list, stopping at the first problem with
 * a message that names the source and, where it can be found, the line. convertFile reads the
 * whole input, passes it to convert and writes the output only if that succeeded. convert parses
 * first, then reports repeated keys, then checks and writes the entries in source order. The
 * parsed tree carries no positions, so line numbers are found by searching the raw text again.
 */
#include "tools/art/StringsConverter.h"

#include "common/OutputFile.h"
#include "tools/art/XmlText.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <set>
#include <sstream>
#include <vector>

namespace art {
namespace {

using Json = nlohmann::ordered_json;

size_t lineAtByte(const std::string& text, size_t byte) {
    const size_t end = std::min(byte, text.size());
    return 1 + static_cast<size_t>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(end), '\n'));
}

std::string located(const std::string& source, size_t line, const std::string& message) {
    if (line == 0) return source + ": " + message;
    return source + ":" + std::to_string(line) + ": " + message;
}

// The ranges are spelled out so the result does not depend on the locale. A key that passes holds
// nothing XML would need escaped, and convert relies on this when it writes keys as they are.
bool isIdentifier(const std::string& key) {
    if (key.empty()) return false;
    return std::all_of(key.begin(), key.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
}

// Why one entry cannot go into the table, or empty when it can.
std::string entryProblem(const std::string& key, const Json& value) {
    // The type test must come before get<std::string>(), which throws for a value that is not
    // text.
    if (!isIdentifier(key)) return "key \"" + key + "\" is not a plain ASCII identifier (letters, digits, _)";
    if (!value.is_string()) return "the value of \"" + key + "\" is not text";
    if (!XmlText::escape(value.get<std::string>()))
        return "the value of \"" + key + "\" holds a control character XML cannot carry";
    return {};
}

} // namespace

// Occurrences count from 1. A match counts only when a colon follows, after optional white space,
// so a value spelled like the key is passed over: in {"a":"b","b":"c"} the first "b" is followed
// by a comma and the second is the key. A key written with escapes in the source is not found and
// gives 0.
size_t StringsConverter::lineOfKey(const std::string& jsonText, const std::string& key, int occurrence) {
    const std::string quoted = "\"" + key + "\"";
    size_t from = 0;
    int seen = 0;
    while (true) {
        const size_t at = jsonText.find(quoted, from);
        if (at == std::string::npos) return 0;
        size_t after = at + quoted.size();
        while (after < jsonText.size() && std::isspace(static_cast<unsigned char>(jsonText[after]))) ++after;
        if (after < jsonText.size() && jsonText[after] == ':' && ++seen == occurrence) return lineAtByte(jsonText, at);
        from = at + 1;
    }
}

StringsConversion StringsConverter::convert(const std::string& jsonText, const std::string& sourceName) {
    StringsConversion result;
    // One set for each object still open, innermost last, so the same key in two different objects
    // is not taken for a repeat.
    std::vector<std::set<std::string>> keysPerObject;
    std::string duplicate;
    // Repeats have to be caught during the parse, because the finished object holds one value per
    // key. Returning true keeps every element.
    const Json::parser_callback_t watchKeys = [&](int, Json::parse_event_t event, Json& parsed) {
        if (event == Json::parse_event_t::object_start) {
            keysPerObject.emplace_back();
        } else if (event == Json::parse_event_t::object_end) {
            keysPerObject.pop_back();
        } else if (event == Json::parse_event_t::key && duplicate.empty()) {
            const std::string key = parsed.get<std::string>();
            if (!keysPerObject.back().insert(key).second) duplicate = key;
        }
        return true;
    };

    Json root;
    try {
        root = Json::parse(jsonText, watchKeys);
    } catch (const Json::parse_error& e) {
        // The parser counts bytes from 1, so one is subtracted to get an offset; the test for 0
        // prevents the unsigned value from wrapping.
        result.error = located(sourceName, lineAtByte(jsonText, e.byte == 0 ? 0 : e.byte - 1),
                               std::string("malformed JSON: ") + e.what());
        return result;
    }
    if (!duplicate.empty()) {
        result.error =
            located(sourceName, lineOfKey(jsonText, duplicate, 2), "key \"" + duplicate + "\" appears twice");
        return result;
    }
    if (!root.is_object()) {
        result.error = located(sourceName, 1, "the top level must be an object of text keys");
        return result;
    }

    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<plist version=\"1.0\">\n<dict>\n"
           "\t<key>metadata</key>\n\t<dict>\n\t\t<key>format</key>\n\t\t<integer>1</integer>\n\t</dict>\n"
           "\t<key>data</key>\n\t<dict>\n";
    for (const auto& [key, value] : root.items()) {
        const std::string problem = entryProblem(key, value);
        if (!problem.empty()) {
            result.error = located(sourceName, lineOfKey(jsonText, key, 1), problem);
            return result;
        }
        // entryProblem has already escaped this value successfully, so the dereference finds a
        // text.
        out << "\t\t<key>" << key << "</key>\n\t\t<string>" << *XmlText::escape(value.get<std::string>())
            << "</string>\n";
    }
    out << "\t</dict>\n</dict>\n</plist>\n";
    result.ok = true;
    result.plist = out.str();
    return result;
}

std::string StringsConverter::convertFile(const std::string& inputPath, const std::string& outputPath) {
    // Binary mode leaves the bytes unchanged. An empty file passes the read checks and is then
    // reported by convert as malformed JSON.
    std::ifstream in(inputPath, std::ios::binary);
    if (!in) return inputPath + ": cannot be read";
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) return inputPath + ": read error";
    const StringsConversion conversion = convert(buffer.str(), inputPath);
    if (!conversion.ok) return conversion.error;
    std::string error;
    if (!common::OutputFile::writeWhole(outputPath, conversion.plist, error)) return error;
    return {};
}

} // namespace art
