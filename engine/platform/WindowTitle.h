#pragma once
// The window's title: the program's name as the desktop menu shows it in the
// user's language (the Name keys of the desktop entry).

#include <string>

namespace engine {

class WindowTitle {
public:
    /// The name for a locale such as "zh_CN.UTF-8" or "en_GB@euro", matched
    /// the way a desktop menu matches its entry's names: language and
    /// country first, then the language alone, else the untranslated name.
    static std::string forLocale(const std::string& locale);
    /// The name for the locale of this process's messages (LC_ALL, then
    /// LC_MESSAGES, then LANG, the first one set).
    static std::string current();
};

} // namespace engine
