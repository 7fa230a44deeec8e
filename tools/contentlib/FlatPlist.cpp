/*
 * Holds flat entries in a map and converts them to and from an XML property list with pugixml.
 * load() expects the nesting that toXml() writes: plist, a root dict, the inner key, then a dict
 * of key and value pairs. The getters check which type an entry holds and treat the wrong type
 * like a missing key. load() is strict inside the inner dictionary, where one element it cannot
 * represent fails the whole file.
 */
#include "tools/contentlib/FlatPlist.h"

#include "common/OutputFile.h"
#include "tools/contentlib/ContentError.h"

#include <pugixml.hpp>

#include <charconv>
#include <sstream>

namespace content {

long long FlatPlist::integer(const std::string& key, long long fallback) const {
    return number(key).value_or(fallback);
}

std::optional<long long> FlatPlist::number(const std::string& key) const {
    const auto it = entries_.find(key);
    // No conversion is tried: the text "12" is not a number here.
    if (it == entries_.end() || !std::holds_alternative<long long>(it->second)) {
        return std::nullopt;
    }
    return std::get<long long>(it->second);
}

std::string FlatPlist::text(const std::string& key) const {
    const auto it = entries_.find(key);
    if (it == entries_.end() || !std::holds_alternative<std::string>(it->second)) {
        return {};
    }
    return std::get<std::string>(it->second);
}

std::string FlatPlist::toXml(const std::string& innerKey) const {
    pugi::xml_document doc;
    auto decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    auto doctype = doc.append_child(pugi::node_doctype);
    doctype.set_value(
        "plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\"");
    auto plist = doc.append_child("plist");
    plist.append_attribute("version") = "1.0";
    auto root = plist.append_child("dict");
    root.append_child("key").text().set(innerKey.c_str());
    auto inner = root.append_child("dict");
    // The map iterates in key order, so equal entries give the same XML whatever order they were
    // set in.
    for (const auto& [key, value] : entries_) {
        inner.append_child("key").text().set(key.c_str());
        if (std::holds_alternative<long long>(value)) {
            inner.append_child("integer").text().set(std::to_string(std::get<long long>(value)).c_str());
        } else {
            inner.append_child("string").text().set(std::get<std::string>(value).c_str());
        }
    }
    std::ostringstream out;
    doc.save(out, "\t", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}

void FlatPlist::save(const std::string& path, const std::string& innerKey) const {
    const std::string xml = toXml(innerKey);
    common::OutputFile file(path);
    // The order matters: writing is tried only on an open file and commit() only after a complete
    // write, so the first failing step is the one reason() is asked about.
    if (!file.isOpen() || !file.write(xml.data(), xml.size()) || !file.commit())
        throw ContentError(path, file.reason());
}

FlatPlist FlatPlist::load(const std::string& path, const std::string& innerKey) {
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_file(path.c_str());
    if (!parsed) {
        throw ContentError(path, std::string("not XML: ") + parsed.description() + " at byte " +
                                     std::to_string(parsed.offset));
    }
    const pugi::xml_node root = doc.child("plist").child("dict");
    pugi::xml_node inner;
    // Keys and values are siblings, so a key's value is the element after it. Other root keys are
    // passed over, and if innerKey occurs twice the later one wins.
    for (pugi::xml_node key = root.child("key"); key; key = key.next_sibling("key")) {
        if (innerKey == key.text().get()) {
            inner = key.next_sibling();
        }
    }
    if (!inner || std::string(inner.name()) != "dict") {
        throw ContentError(path, "no dictionary under the key \"" + innerKey + "\"");
    }
    FlatPlist plist;
    // Each round consumes two siblings. Setting key to value at the bottom lets the loop's own
    // step land on the next key; a key without a value has an empty type and throws before that.
    for (pugi::xml_node key = inner.first_child(); key; key = key.next_sibling()) {
        if (std::string(key.name()) != "key") {
            throw ContentError(path, std::string("expected <key>, found <") + key.name() + ">");
        }
        const pugi::xml_node value = key.next_sibling();
        const std::string name = key.text().get();
        const std::string type = value ? value.name() : "";
        if (type == "integer") {
            const std::string digits = value.text().get();
            long long n = 0;
            const auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
            // The whole text must be a number in range: "12a" stops before the end, an empty text
            // or a leading space is invalid, and an overflow sets ec.
            if (ec != std::errc() || ptr != digits.data() + digits.size()) {
                throw ContentError(path, "key " + name + ": integer is not a number: " + digits);
            }
            plist.setInteger(name, n);
        } else if (type == "string") {
            plist.setText(name, value.text().get());
        } else {
            throw ContentError(path, "key " + name + ": expected <integer> or <string>");
        }
        key = value;
    }
    return plist;
}

} // namespace content
