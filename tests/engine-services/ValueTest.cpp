/*
 * Pins how an engine Value turns into text and into an int, with one table of inputs and expected
 * results per conversion. A failing row is named by a text form of its value.
 */
#include "engine/base/Value.h"

#include <gtest/gtest.h>

using engine::Value;

namespace {

TEST(ValueTest, TextForms) {
    const std::pair<Value, std::string> cases[] = {
        {Value(), ""},
        {Value(true), "true"},
        {Value(false), "false"},
        {Value(42), "42"},
        {Value(int64_t{-7}), "-7"},
        {Value(2.5), "2.5"},
        {Value(1e-7), "1e-07"},
        {Value(3.0), "3"},
        {Value("字"), "字"},
        {Value(engine::ValueVector{Value(1)}), ""},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(value.asString(), text) << text;
}

TEST(ValueTest, IntegerFormsClampInsteadOfWrapping) {
    // 5000000000 stops at 2147483647, -2.9 drops its fraction towards zero, and "12abc" yields its
    // leading digits.
    const std::pair<Value, int> cases[] = {
        {Value(int64_t{5000000000}), 2147483647},
        {Value(int64_t{-5000000000}), -2147483648},
        {Value(1e12), 2147483647},
        {Value(-2.9), -2},
        {Value("12abc"), 12},
        {Value("99999999999"), 2147483647},
        {Value(true), 1},
        {Value(), 0},
    };
    for (const auto& [value, number] : cases) EXPECT_EQ(value.asInt(), number) << value.asString();
}

} // namespace
