#pragma once
// Keys the scenes react to; Escape and a device Back key are both BACK.

namespace engine {

enum class KeyCode {
    NONE,
    BACK,
    BACKSPACE,
    ENTER,
    TAB,
    SPACE,
    LEFT_ARROW,
    RIGHT_ARROW,
    UP_ARROW,
    DOWN_ARROW,
    MENU,
    OTHER,
};

} // namespace engine
