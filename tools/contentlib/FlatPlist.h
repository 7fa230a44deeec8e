#pragma once
// A property-list file whose root dictionary holds one inner dictionary of
// flat keys with integer and text values (the catalogue's form), read and
// written as XML.

#include "catalogue/Entries.h"

#include <map>
#include <string>
#include <variant>

namespace content {

class FlatPlist : public catalogue::Entries {
public:
    using Value = std::variant<long long, std::string>;

    /// Sets an integer entry.
    void setInteger(const std::string& key, long long value) { entries_[key] = value; }
    /// Sets a text entry.
    void setText(const std::string& key, const std::string& value) { entries_[key] = value; }
    /// Every entry, by key.
    const std::map<std::string, Value>& entries() const { return entries_; }
    /// The integer at key, or fallback when absent or not an integer.
    long long integer(const std::string& key, long long fallback = 0) const;
    /// The integer at key; nothing when absent or not an integer.
    std::optional<long long> number(const std::string& key) const override;
    /// The text at key, empty when absent or not a text.
    std::string text(const std::string& key) const override;
    /// True when key is present.
    bool has(const std::string& key) const override { return entries_.count(key) != 0; }

    /// The XML document: root dict with key innerKey holding the entries.
    std::string toXml(const std::string& innerKey) const;
    /// Writes toXml() to a temporary file beside path, then renames it.
    /// Throws ContentError naming the file on failure.
    void save(const std::string& path, const std::string& innerKey) const;
    /// Reads a file of that form; throws ContentError naming the file (and
    /// the offending key) when it is not one.
    static FlatPlist load(const std::string& path, const std::string& innerKey);

private:
    std::map<std::string, Value> entries_;
};

} // namespace content
