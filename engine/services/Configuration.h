#pragma once
// The configuration dictionary: UI texts by key, merged from strings.plist.

#include "engine/base/Value.h"

#include <string>

namespace engine {

class Configuration {
public:
    /// The process-wide instance (an engine singleton).
    static Configuration& instance();

    /// Merges the `data` dictionary of a plist whose `metadata.format` is 1.
    /// A file without them contributes nothing; false then (reported on stderr).
    bool loadConfigFile(const std::string& path);
    /// The value for the key, or `defaultValue` when absent.
    Value getValue(const std::string& key, const Value& defaultValue = Value()) const;
    /// Adds or replaces one entry (tests and tools).
    void setValue(const std::string& key, const Value& value);
    void clear();

private:
    ValueMap values_;
};

} // namespace engine
