#pragma once
// The one way the program, its engine and its tools say what went wrong or
// what they did: a level, the component that speaks (a part such as "audio"
// or "files", or a tool's name) and the message, written whole as one line on
// the standard error:
//
//     component: message              (info)
//     component: warning: message
//     component: error: message
//
// Output meant for a reader or a script (a tool's results, its usage text, the
// headless run's replies and progress meters) is not a log line and keeps its
// own stream.

#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>

namespace common {

enum class LogLevel { Info, Warning, Error };

/// Writes MESSAGE from COMPONENT at LEVEL as one line on the standard error
/// (one write, so lines from several threads do not interleave).
void log(LogLevel level, std::string_view component, std::string_view message);

/// The line "component: [level: ]message" that log() writes, without the newline.
std::string logLineText(LogLevel level, std::string_view component, std::string_view message);

/// Collects one message with << and logs it when the statement ends:
///     common::logWarning("audio") << "no audio device (" << error << "); playing silently";
class LogLine {
public:
    LogLine(LogLevel level, std::string_view component) : level_(level), component_(component) {}
    LogLine(const LogLine&) = delete;
    LogLine& operator=(const LogLine&) = delete;
    /// Logs the collected message.
    ~LogLine() { log(level_, component_, message_.str()); }

    /// Appends VALUE to the message as an output stream would.
    template <typename T>
    LogLine& operator<<(const T& value) {
        message_ << value;
        return *this;
    }
    /// Appends PATH as plain text (a path's own << would put it in quotes).
    LogLine& operator<<(const std::filesystem::path& path) {
        message_ << path.string();
        return *this;
    }

private:
    LogLevel level_;
    std::string component_;
    std::ostringstream message_;
};

/// An info line from COMPONENT: what was done, worth knowing.
inline LogLine logInfo(std::string_view component) {
    return {LogLevel::Info, component};
}
/// A warning from COMPONENT: something failed and the program carries on without it.
inline LogLine logWarning(std::string_view component) {
    return {LogLevel::Warning, component};
}
/// An error from COMPONENT: what was asked cannot be done.
inline LogLine logError(std::string_view component) {
    return {LogLevel::Error, component};
}

} // namespace common
