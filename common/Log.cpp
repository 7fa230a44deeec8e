#include "common/Log.h"

#include <cstdio>

namespace common {

std::string logLineText(LogLevel level, std::string_view component, std::string_view message) {
    std::string line(component);
    line += ": ";
    if (level == LogLevel::Warning) line += "warning: ";
    if (level == LogLevel::Error) line += "error: ";
    line += message;
    return line;
}

void log(LogLevel level, std::string_view component, std::string_view message) {
    const std::string line = logLineText(level, component, message) + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
}

} // namespace common
