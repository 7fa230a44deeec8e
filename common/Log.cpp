/*
 * Both log() overloads take their text from logLineText, so a line reads the same on standard
 * error and on a caller's stream.
 */
#include "common/Log.h"

#include <cstdio>
#include <ostream>

namespace common {

std::string logLineText(LogLevel level, std::string_view component, std::string_view message) {
    std::string line(component);
    line += ": ";
    // Info gets no label: "audio" and "ready" give "audio: ready".
    if (level == LogLevel::Warning) line += "warning: ";
    if (level == LogLevel::Error) line += "error: ";
    line += message;
    return line;
}

void log(LogLevel level, std::string_view component, std::string_view message) {
    const std::string line = logLineText(level, component, message) + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
}

void log(std::ostream& out, LogLevel level, std::string_view component, std::string_view message) {
    out << logLineText(level, component, message) << '\n';
}

} // namespace common
