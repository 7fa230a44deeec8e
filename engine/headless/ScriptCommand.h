#pragma once
// One parsed line of a headless script.

#include <string>

namespace engine {

/// A point in percent of the window, origin bottom left.
struct ScriptPoint {
    float x = 0;
    float y = 0;
};

/// Where a touch goes: a fixed point or the centre of the first matching node.
struct ScriptTarget {
    enum class Kind { Point, Tag, Text, Image };
    Kind kind = Kind::Point;
    ScriptPoint point;
    int tag = 0;
    /// Label text (Text) or texture base name (Image).
    std::string value;
};

struct ScriptCommand {
    enum class Kind {
        Wait,
        Settle,
        Pause,
        Tap,
        Down,
        Move,
        Up,
        Drag,
        Wheel,
        Key,
        Type,
        Shot,
        Dump,
        Print,
        Expect,
        Background,
        Foreground,
        Quit
    };
    enum class Expectation { Scene, Text, NoText, Image, NoImage };

    Kind kind = Kind::Quit;
    /// 1-based line in the script, for messages.
    int line = 0;
    /// Seconds of virtual time (Wait) or of real time (Pause).
    double seconds = 0;
    /// Touch target (Tap, Down, Move, Up).
    ScriptTarget target;
    /// Drag end points and the number of moves in between.
    ScriptPoint from;
    ScriptPoint to;
    int steps = 10;
    /// Wheel notches, positive away from the user (Wheel).
    float notches = 0;
    Expectation expectation = Expectation::Scene;
    /// Key name, typed text, shot name, print subject or expected value.
    std::string text;
};

} // namespace engine
