/*
 * Cuts a sheet's file name down to the digits before its second underscore and turns them into a
 * number, refusing any name that does not fit the pattern.
 */
#include "common/SheetName.h"

namespace common {

namespace {

bool allDigits(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

} // namespace

std::optional<int64_t> SheetName::savedAt(std::string_view path) {
    const size_t slash = path.rfind('/');
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    constexpr std::string_view prefix = "image_", suffix = ".png";
    // The length test runs first so that the subtractions below cannot wrap, and it leaves at
    // least one character between prefix and suffix.
    if (name.size() <= prefix.size() + suffix.size() || name.substr(0, prefix.size()) != prefix ||
        name.substr(name.size() - suffix.size()) != suffix)
        return std::nullopt;
    const std::string_view middle = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    // For "image_1700000000_2.png" the middle is "1700000000_2" and the result 1700000000. A
    // further underscore would fall into the last part and fail its digit test.
    const size_t underscore = middle.find('_');
    if (underscore == std::string_view::npos) return std::nullopt;
    const std::string_view seconds = middle.substr(0, underscore);
    // Eighteen digits stay within int64_t; the app's clock has ten.
    if (!allDigits(seconds) || seconds.size() > 18 || !allDigits(middle.substr(underscore + 1))) return std::nullopt;
    int64_t value = 0;
    for (char c : seconds) value = value * 10 + (c - '0');
    return value;
}

} // namespace common
