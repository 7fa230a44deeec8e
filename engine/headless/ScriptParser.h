#pragma once
// Turns a headless script into commands. Pure: touches no engine state, so a
// broken script is rejected as a whole before anything runs.

#include "engine/headless/ScriptCommand.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct ScriptError {
    int line = 0;
    std::string message;
};

struct ParsedScript {
    std::vector<ScriptCommand> commands;
    /// Set when the script cannot be parsed; the commands are then empty.
    std::optional<ScriptError> error;
};

class ScriptParser {
public:
    /// Parses the whole script: one command a line, '#' starts a comment.
    static ParsedScript parse(std::string_view script);

    /// Upper bounds that keep a mistyped script from running for hours.
    static constexpr double kMaxWaitSeconds = 3600;
    static constexpr double kMaxPauseSeconds = 10;
    static constexpr int kMaxDragSteps = 10000;
    static constexpr double kMaxWheelNotches = 100;
};

} // namespace engine
