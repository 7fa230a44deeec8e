/*
 * Holds one key-to-value map that config files are merged into and the rest of the program reads.
 * loadConfigFile resolves and parses a file through Files, checks its metadata and data, and only
 * then copies entries, so a refused file leaves the map as it was.
 */
#include "engine/services/Configuration.h"

#include "common/Log.h"
#include "engine/services/Files.h"

namespace engine {

Configuration& Configuration::instance() {
    static Configuration configuration;
    return configuration;
}

bool Configuration::loadConfigFile(const std::string& path) {
    const std::string full = Files::instance().fullPathForFilename(path);
    ValueMap root = Files::instance().getValueMapFromFile(full);
    auto metadata = root.find("metadata");
    // An unreadable or malformed file arrives here as an empty map and is refused by this check
    // too.
    if (metadata == root.end() || metadata->second.getType() != Value::Type::Map) {
        common::logWarning("texts") << full << ": no metadata dictionary, texts not loaded";
        return false;
    }
    const ValueMap& meta = metadata->second.asValueMap();
    auto format = meta.find("format");
    if (format == meta.end() || format->second.getType() != Value::Type::Integer || format->second.asInt() != 1) {
        common::logWarning("texts") << full << ": metadata.format is not the integer 1, texts not loaded";
        return false;
    }
    auto data = root.find("data");
    if (data == root.end() || data->second.getType() != Value::Type::Map) {
        common::logWarning("texts") << full << ": no data dictionary, texts not loaded";
        return false;
    }
    // Entries of a later file replace earlier ones with the same key; other keys stay, so load
    // order matters.
    for (const auto& [key, value] : data->second.asValueMap()) values_[key] = value;
    return true;
}

Value Configuration::getValue(const std::string& key, const Value& defaultValue) const {
    auto found = values_.find(key);
    return found == values_.end() ? defaultValue : found->second;
}

void Configuration::setValue(const std::string& key, const Value& value) {
    values_[key] = value;
}

void Configuration::clear() {
    values_.clear();
}

} // namespace engine
