#pragma once
// A dynamically typed value as found in property lists and the configuration
// dictionary: null, bool, integer, real, text, array or dictionary.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

namespace engine {

class Value;
using ValueVector = std::vector<Value>;
using ValueMap = std::unordered_map<std::string, Value>;

class Value {
public:
    enum class Type { Null, Bool, Integer, Double, String, Vector, Map };

    Value() = default;
    Value(bool v) : data_(v) {}
    Value(int v) : data_(static_cast<int64_t>(v)) {}
    Value(int64_t v) : data_(v) {}
    Value(double v) : data_(v) {}
    Value(const char* v) : data_(std::string(v)) {}
    Value(std::string v) : data_(std::move(v)) {}
    Value(ValueVector v) : data_(std::move(v)) {}
    Value(ValueMap v) : data_(std::move(v)) {}

    /// The kind of value held.
    Type getType() const { return static_cast<Type>(data_.index()); }
    bool isNull() const { return getType() == Type::Null; }

    /// Text form: numbers in decimal, bools as "true"/"false", null and containers as "".
    std::string asString() const;
    /// Integer form: text is parsed leniently (leading digits), reals truncate, others give 0.
    int asInt() const;
    double asDouble() const;
    bool asBool() const;
    /// The held dictionary, or an empty one when the value is not a dictionary.
    const ValueMap& asValueMap() const;
    /// The held array, or an empty one when the value is not an array.
    const ValueVector& asValueVector() const;

    bool operator==(const Value& other) const = default;

private:
    std::variant<std::monostate, bool, int64_t, double, std::string, ValueVector, ValueMap> data_;
};

} // namespace engine
