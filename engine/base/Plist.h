#pragma once
// Reader of XML property lists into engine values.

#include "engine/base/Value.h"

#include <cstddef>
#include <optional>
#include <string>

namespace engine {

class Plist {
public:
    /// Parses a whole XML property list whose root element holds one value.
    /// On malformed input returns nothing and describes the fault in `error`.
    /// Dates become their ISO 8601 text, data elements their decoded bytes as text.
    static std::optional<Value> parse(const char* data, size_t size, std::string& error);
    /// As parse, but the root value must be a dictionary.
    static std::optional<ValueMap> parseDictionary(const char* data, size_t size, std::string& error);

    /// Deepest nesting of arrays and dictionaries accepted.
    static constexpr int kMaxDepth = 128;
};

} // namespace engine
