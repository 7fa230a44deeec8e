/*
 * Converts a dynamically typed value to the type a caller asks for, without ever reporting
 * failure: each accessor switches on the held type and falls back to an empty or zero result where
 * no conversion exists. getType casts the variant's index, so the Type enumerators and the
 * variant's alternatives must stay in the same order.
 */
#include "engine/base/Value.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace engine {

std::string Value::asString() const {
    switch (getType()) {
    case Type::Bool: return std::get<bool>(data_) ? "true" : "false";
    case Type::Integer: return std::to_string(std::get<int64_t>(data_));
    case Type::Double: {
        // Shortest text that reads back as the same number, so small values keep their digits.
        char buffer[64];
        // The shortest form of a double takes at most 24 characters, so the buffer suffices and
        // the error code needs no check.
        auto result = std::to_chars(buffer, buffer + sizeof buffer, std::get<double>(data_));
        return std::string(buffer, result.ptr);
    }
    case Type::String: return std::get<std::string>(data_);
    default: return {};
    }
}

int Value::asInt() const {
    switch (getType()) {
    case Type::Bool: return std::get<bool>(data_) ? 1 : 0;
    case Type::Integer: {
        int64_t v = std::get<int64_t>(data_);
        if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
        if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
        return static_cast<int>(v);
    }
    case Type::Double: {
        double d = std::get<double>(data_);
        // Infinity and NaN have no integer form, and casting them would be undefined.
        if (!std::isfinite(d)) return 0;
        // Clamps before the cast, which is undefined out of range: 3e9 gives the largest int,
        // while -2.7 truncates to -2.
        if (d >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
        if (d <= std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
        return static_cast<int>(d);
    }
    case Type::String: {
        // Parsing stops at the first character that does not fit: "12abc" gives 12 and "abc" gives
        // 0.
        long v = std::strtol(std::get<std::string>(data_).c_str(), nullptr, 10);
        if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
        if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
        return static_cast<int>(v);
    }
    default: return 0;
    }
}

double Value::asDouble() const {
    switch (getType()) {
    case Type::Bool: return std::get<bool>(data_) ? 1.0 : 0.0;
    // Integers beyond 2^53 in magnitude may be rounded.
    case Type::Integer: return static_cast<double>(std::get<int64_t>(data_));
    case Type::Double: return std::get<double>(data_);
    case Type::String: return std::strtod(std::get<std::string>(data_).c_str(), nullptr);
    default: return 0.0;
    }
}

bool Value::asBool() const {
    switch (getType()) {
    case Type::Bool: return std::get<bool>(data_);
    case Type::Integer: return std::get<int64_t>(data_) != 0;
    case Type::Double: return std::get<double>(data_) != 0.0;
    case Type::String: {
        const auto& s = std::get<std::string>(data_);
        // The match is exact and case-sensitive, so "False" and "0.0" count as true.
        return !(s.empty() || s == "0" || s == "false" || s == "no");
    }
    default: return false;
    }
}

const ValueMap& Value::asValueMap() const {
    // Static, so the returned reference stays valid after the call.
    static const ValueMap empty;
    if (auto* m = std::get_if<ValueMap>(&data_)) return *m;
    return empty;
}

const ValueVector& Value::asValueVector() const {
    static const ValueVector empty;
    if (auto* v = std::get_if<ValueVector>(&data_)) return *v;
    return empty;
}

} // namespace engine
