#pragma once
// Where a catalogue's flat entries come from: the app's cached property list,
// a tool's XML reader, a test's table. The catalogue reads nothing else.

#include <optional>
#include <string>

namespace catalogue {

class Entries {
public:
    virtual ~Entries() = default;
    /// True when the key is present, whatever its value.
    virtual bool has(const std::string& key) const = 0;
    /// The number at key; nothing when absent or not a number.
    virtual std::optional<long long> number(const std::string& key) const = 0;
    /// The text at key; empty when absent or not a text.
    virtual std::string text(const std::string& key) const = 0;
};

} // namespace catalogue
