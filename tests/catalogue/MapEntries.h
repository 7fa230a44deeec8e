/*
 * Answers catalogue lookups from an in-memory map filled once at construction. A key that is
 * missing, or that holds the other kind of value, reads as no number or as an empty text.
 */
#pragma once
// A catalogue as a small table of numbers and texts, for the tests.

#include "catalogue/Entries.h"

#include <map>
#include <string>
#include <variant>

class MapEntries : public catalogue::Entries {
public:
    using Value = std::variant<long long, std::string>;
    MapEntries(std::initializer_list<std::pair<const std::string, Value>> entries) : entries_(entries) {}

    bool has(const std::string& key) const override { return entries_.count(key) != 0; }
    std::optional<long long> number(const std::string& key) const override {
        const auto it = entries_.find(key);
        // Nothing is converted: for a count stored as the text "1", has() is true but number()
        // gives nothing.
        if (it == entries_.end() || !std::holds_alternative<long long>(it->second)) return std::nullopt;
        return std::get<long long>(it->second);
    }
    std::string text(const std::string& key) const override {
        const auto it = entries_.find(key);
        if (it == entries_.end() || !std::holds_alternative<std::string>(it->second)) return {};
        return std::get<std::string>(it->second);
    }

private:
    std::map<std::string, Value> entries_;
};
