/*
 * Turns XML property list text into a tree of Value objects. Plist::parse lets pugixml build the
 * document, finds the first element under the plist root and hands it to a converter that recurses
 * through dictionaries and arrays. The first failure ends the whole conversion: an empty optional
 * travels back up through each level, and the message stays in the caller's error string.
 */
#include "engine/base/Plist.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <pugixml.hpp>
#include <utility>

namespace engine {

namespace {

// Keeps a reference to the caller's error string, which must outlive the converter and be empty at
// the start, or fail would keep the old text.
class PlistConverter {
public:
    explicit PlistConverter(std::string& error) : error_(error) {}

    std::optional<Value> convert(const pugi::xml_node& node, int depth) {
        // Bounds the recursion, so deeply nested input cannot exhaust the stack. The root value
        // has depth 0, so depth 128 is accepted and 129 fails, for plain values as well as
        // containers.
        if (depth > Plist::kMaxDepth) return fail("nesting deeper than " + std::to_string(Plist::kMaxDepth));
        std::string_view name = node.name();
        if (name == "dict") return convertDict(node, depth);
        if (name == "array") return convertArray(node, depth);
        // child_value yields an empty string, not null, for an element without text, so an empty
        // string element becomes empty text. Unlike numbers and dates, strings are not trimmed.
        if (name == "string") return made(std::string(node.child_value()));
        if (name == "integer") return convertInteger(node);
        if (name == "real") return convertReal(node);
        if (name == "true") return made(true);
        if (name == "false") return made(false);
        if (name == "date") return made(trimmed(node.child_value()));
        if (name == "data") return convertData(node);
        return fail("unknown element <" + std::string(name) + "> at offset " + std::to_string(node.offset_debug()));
    }

private:
    // Built in place in the optional: a temporary Value moved into it and
    // then destroyed costs a move of every dictionary and array, and GCC 12
    // warns (wrongly) that the temporary may be uninitialised when destroyed.
    template <class T>
    static std::optional<Value> made(T&& content) {
        return std::optional<Value>(std::in_place, std::forward<T>(content));
    }

    std::nullopt_t fail(std::string message) {
        // Keeps the first message if one is already set. Returning nullopt lets callers write
        // return fail(...) whatever the value type.
        if (error_.empty()) error_ = std::move(message);
        return std::nullopt;
    }

    static std::string trimmed(const char* text) {
        std::string_view view(text);
        const char* space = " \t\r\n";
        auto first = view.find_first_not_of(space);
        if (first == std::string_view::npos) return {};
        auto last = view.find_last_not_of(space);
        return std::string(view.substr(first, last - first + 1));
    }

    static std::string where(const pugi::xml_node& node) { return " at offset " + std::to_string(node.offset_debug()); }

    // Reads children in pairs, a key element and then the next element as its value. Nodes that
    // are not elements are skipped on both sides of the pair.
    std::optional<Value> convertDict(const pugi::xml_node& node, int depth) {
        ValueMap map;
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element) continue;
            if (std::string_view(child.name()) != "key") return fail("expected <key> in <dict>" + where(child));
            std::string key = child.child_value();
            pugi::xml_node valueNode = child.next_sibling();
            while (valueNode && valueNode.type() != pugi::node_element) valueNode = valueNode.next_sibling();
            if (!valueNode) return fail("key '" + key + "' has no value" + where(child));
            auto value = convert(valueNode, depth + 1);
            if (!value) return std::nullopt;
            // A repeated key overwrites the earlier value, so the last one wins.
            map[key] = std::move(*value);
            // Jumps to the value, so the loop's own advance lands on the next key; otherwise the
            // value would be taken for a key and rejected.
            child = valueNode;
        }
        return made(std::move(map));
    }

    std::optional<Value> convertArray(const pugi::xml_node& node, int depth) {
        ValueVector items;
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element) continue;
            auto value = convert(child, depth + 1);
            if (!value) return std::nullopt;
            items.push_back(std::move(*value));
        }
        return made(std::move(items));
    }

    std::optional<Value> convertInteger(const pugi::xml_node& node) {
        std::string text = trimmed(node.child_value());
        // strtoll sets errno on overflow but never clears it, so a stale ERANGE would reject a
        // good number.
        errno = 0;
        char* end = nullptr;
        long long number = std::strtoll(text.c_str(), &end, 10);
        // Empty text needs its own test, because strtoll then stops at the terminator and looks
        // successful. The end check rejects trailing characters, as in "12px".
        if (text.empty() || *end != '\0' || errno == ERANGE) {
            return fail("bad integer '" + text + "'" + where(node));
        }
        return made(static_cast<int64_t>(number));
    }

    std::optional<Value> convertReal(const pugi::xml_node& node) {
        std::string text = trimmed(node.child_value());
        char* end = nullptr;
        double number = std::strtod(text.c_str(), &end);
        // NaN is refused although strtod accepts its spelling.
        if (text.empty() || *end != '\0' || std::isnan(number)) {
            return fail("bad real '" + text + "'" + where(node));
        }
        return made(number);
    }

    static int base64Digit(char c) {
        if (c >= 'A' && c <= 'Z') return c - 'A';
        if (c >= 'a' && c <= 'z') return c - 'a' + 26;
        if (c >= '0' && c <= '9') return c - '0' + 52;
        if (c == '+') return 62;
        if (c == '/') return 63;
        return -1;
    }

    // Decodes base64 by collecting 6 bits per digit and emitting a byte whenever 8 are available.
    // For "QUI=", the digits 16, 20 and 8 give the bytes 65 and 66, "AB", and the 2 leftover bits
    // are dropped.
    std::optional<Value> convertData(const pugi::xml_node& node) {
        std::string bytes;
        unsigned accumulator = 0;
        int bits = 0;
        bool padding = false;
        for (const char* p = node.child_value(); *p; ++p) {
            char c = *p;
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
            if (c == '=') {
                padding = true;
                continue;
            }
            int digit = base64Digit(c);
            // Once an equals sign has been seen, only more of them or whitespace may follow.
            if (digit < 0 || padding) return fail("bad base64 data" + where(node));
            // Old high bits may shift out of the accumulator: at most 12 low bits are still
            // pending, and the mask below drops the rest.
            accumulator = (accumulator << 6) | static_cast<unsigned>(digit);
            bits += 6;
            if (bits >= 8) {
                bits -= 8;
                bytes.push_back(static_cast<char>((accumulator >> bits) & 0xFF));
            }
        }
        return made(std::move(bytes));
    }

    std::string& error_;
};

} // namespace

std::optional<Value> Plist::parse(const char* data, size_t size, std::string& error) {
    // Cleared first, both to remove text from an earlier call and because the converter writes
    // only into an empty string.
    error.clear();
    pugi::xml_document document;
    pugi::xml_parse_result result = document.load_buffer(data, size, pugi::parse_default, pugi::encoding_utf8);
    if (!result) {
        error = std::string("XML error: ") + result.description() + " at offset " + std::to_string(result.offset);
        return std::nullopt;
    }
    pugi::xml_node root = document.child("plist");
    if (!root) {
        error = "no <plist> root element";
        return std::nullopt;
    }
    pugi::xml_node valueNode = root.find_child([](const pugi::xml_node& n) { return n.type() == pugi::node_element; });
    if (!valueNode) {
        error = "<plist> holds no value";
        return std::nullopt;
    }
    PlistConverter converter(error);
    // The converted values own copies of their text, so they outlive the local document.
    return converter.convert(valueNode, 0);
}

std::optional<ValueMap> Plist::parseDictionary(const char* data, size_t size, std::string& error) {
    auto value = parse(data, size, error);
    if (!value) return std::nullopt;
    if (value->getType() != Value::Type::Map) {
        error = "root value is not a dictionary";
        return std::nullopt;
    }
    // Copies the dictionary out, since the reference points into the local value.
    return value->asValueMap();
}

} // namespace engine
