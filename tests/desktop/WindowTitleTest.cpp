// The window's title is the name the desktop menu shows, in every language the
// menu entry names.
#include "engine/platform/WindowTitle.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

namespace {

// Name and Name[LOCALE] keys of the desktop entry, by locale ("" for Name).
std::map<std::string, std::string> desktopNames() {
    std::ifstream in(QUILLORA_SOURCE_DIR "/desktop/org.quillora.Quillora.desktop");
    std::map<std::string, std::string> names;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("Name=", 0) == 0) names[""] = line.substr(5);
        if (line.rfind("Name[", 0) == 0) {
            const auto close = line.find("]=");
            if (close != std::string::npos) names[line.substr(5, close - 5)] = line.substr(close + 2);
        }
    }
    return names;
}

TEST(WindowTitle, EqualsTheMenuEntrysNameForEveryLocaleItNames) {
    const auto names = desktopNames();
    ASSERT_TRUE(names.count("")) << "the desktop entry has no Name";
    EXPECT_EQ(engine::WindowTitle::forLocale("C"), names.at(""));
    for (const auto& [locale, name] : names) {
        if (locale.empty()) continue;
        EXPECT_EQ(engine::WindowTitle::forLocale(locale), name) << locale;
        EXPECT_EQ(engine::WindowTitle::forLocale(locale + ".UTF-8"), name) << locale;
    }
}

TEST(WindowTitle, FallsBackFromCountryToLanguageToTheUntranslatedName) {
    const auto names = desktopNames();
    struct Case {
        const char* locale;
        std::string expected;
    };
    const Case cases[] = {
        {"zh_CN.UTF-8", names.at("zh")}, // no zh_CN key: the language's name
        {"zh_SG", names.at("zh")},
        {"zh_TW.Big5@stroke", names.at("zh_TW")},
        {"en_GB.UTF-8@euro", names.at("")},
        {"POSIX", names.at("")},
        {"", names.at("")},
        {"z", names.at("")},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::WindowTitle::forLocale(c.locale), c.expected) << c.locale;
}

} // namespace
