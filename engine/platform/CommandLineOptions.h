#pragma once
// The program's command line, parsed without side effects.

#include <optional>
#include <string>
#include <vector>

namespace engine {

struct CommandLineOptions {
    bool headless = false;
    bool fullscreen = false;
    bool help = false;
    bool version = false;
    /// Empty when not given (the caller picks the default).
    std::string packageDir;
    std::string dataDir;
    /// The child to start as (created when new); empty when not given.
    std::string profile;
    /// "-" reads the script from standard input; empty when not given.
    std::string scriptPath;
    std::string shotsDir;
    /// Base address of the feedback server; empty when not given (the setting applies).
    std::string feedbackUrl;
    /// The day the daily review takes as today, "YYYY-MM-DD"; empty when not
    /// given (the local date applies). Checked to be a real day.
    std::string today;
    /// Window size in pixels; 0 x 0 when not given.
    int width = 0;
    int height = 0;

    /// Parses argv (argv[0] is skipped). Options take their value as the next
    /// word or after '='. Returns nothing and sets `error` on a bad command line.
    static std::optional<CommandLineOptions> parse(const std::vector<std::string>& args, std::string& error);
    /// The --help text.
    static std::string usage(const std::string& programName);
    /// Parses "WxH" with both sides from 1 to 16384.
    static bool parseSize(const std::string& text, int& width, int& height);
};

} // namespace engine
