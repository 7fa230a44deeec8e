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
/// The same line on OUT, for a tool whose caller hands it its error stream.
void log(std::ostream& out, LogLevel level, std::string_view component, std::string_view message);

/// The line "component: [level: ]message" that log() writes, without the newline.
std::string logLineText(LogLevel level, std::string_view component, std::string_view message);

/// Collects one message with << and logs it when the statement ends:
///     common::logWarning("audio") << "no audio device (" << error << "); playing silently";
class LogLine {
public:
    /// A line for the standard error, or for OUT when one is given.
    LogLine(LogLevel level, std::string_view component, std::ostream* out = nullptr)
        : level_(level), component_(component), out_(out) {}
    LogLine(const LogLine&) = delete;
    LogLine& operator=(const LogLine&) = delete;
    /// Logs the collected message.
    ~LogLine() {
        if (out_) {
            log(*out_, level_, component_, message_.str());
        } else {
            log(level_, component_, message_.str());
        }
    }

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
    std::ostream* out_;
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
/// A warning from COMPONENT on OUT instead of the standard error.
inline LogLine logWarning(std::ostream& out, std::string_view component) {
    return {LogLevel::Warning, component, &out};
}
/// An error from COMPONENT on OUT instead of the standard error.
inline LogLine logError(std::ostream& out, std::string_view component) {
    return {LogLevel::Error, component, &out};
}

} // namespace common
