#pragma once
// What a second start on a data folder shows in a window: one line saying
// that the program is already open, in a small window of its own, closed by
// a click, a key, its close button or after a few seconds. SDL cannot bring
// another program's window forward, so the line says to look for it; SDL's
// own message box needs a desktop helper or X fonts that a school laptop may
// lack, so the window draws the line itself with the engine's fonts.

#include <string>

namespace engine {

class AlreadyOpenNotice {
public:
    /// Seconds the window stays when nobody closes it.
    static constexpr int kSeconds = 8;

    /// Shows `text` in a window titled `title`; false (and `error`) when no
    /// window, renderer or font could be had.
    static bool show(const std::string& title, const std::string& text, std::string& error);
};

} // namespace engine
