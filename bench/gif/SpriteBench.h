#pragma once
// What a playing GIF sprite costs the engine: a tick that stays on the same
// frame against a bare time addition, a tick that changes frame, and the
// resident memory after a long playback with rendering.

#include <string>

class FigureReporter;

class SpriteBench {
public:
    /// Registers the sprite benchmarks; their animations are written into dir.
    static void registerAll(const std::string& dir);
    /// Prints the ratios and memory figures from a finished run.
    static void printSummary(const FigureReporter& figures);
};
