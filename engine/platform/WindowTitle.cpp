/*
 * Picks the window title by reducing a locale string to its language and country and searching a
 * small table by exact key, where an empty result means no match.
 */
#include "engine/platform/WindowTitle.h"

#include <array>
#include <cstdlib>
#include <string_view>
#include <utility>

namespace engine {

namespace {

constexpr std::string_view kUntranslated = "Quillora";
// Kept equal to the Name[...] keys of desktop/org.quillora.Quillora.desktop
// (a unit test compares the two).
constexpr std::array<std::pair<std::string_view, std::string_view>, 3> kTranslated{{
    {"zh", "快乐学写汉字"},
    {"zh_TW", "快樂學寫漢字"},
    {"zh_HK", "快樂學寫漢字"},
}};

std::string_view lookUp(std::string_view key) {
    for (const auto& [locale, name] : kTranslated) {
        if (locale == key) return name;
    }
    return {};
}

} // namespace

std::string WindowTitle::forLocale(const std::string& locale) {
    // lang_COUNTRY.ENCODING@MODIFIER: the encoding never changes the name.
    std::string_view rest(locale);
    rest = rest.substr(0, rest.find_first_of(".@"));
    // "zh_CN.UTF-8" gives the keys "zh_CN" and "zh"; the first has no row, so the "zh" name is
    // used. Without an underscore both keys are the same.
    const std::string_view language = rest.substr(0, rest.find('_'));
    if (auto name = lookUp(rest); !name.empty()) return std::string(name);
    if (auto name = lookUp(language); !name.empty()) return std::string(name);
    return std::string(kUntranslated);
}

std::string WindowTitle::current() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // A variable set to an empty string counts as unset.
        if (value && *value) return forLocale(value);
    }
    return std::string(kUntranslated);
}

} // namespace engine
