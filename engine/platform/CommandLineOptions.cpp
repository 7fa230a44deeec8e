/*
 * Turns the program's arguments into a CommandLineOptions value or a single error message, and
 * supplies the help text. The parser walks the words once: each is split at '=' where it has one,
 * matched against the known names, and stored through one of two small helpers, and the first
 * failure ends the walk. Nothing is printed or acted on here: Application::run logs the error,
 * prints the usage text and picks the exit status. Help and version are merely recorded, so a bad
 * option later on the line still fails the whole parse.
 */
#include "engine/platform/CommandLineOptions.h"

#include "common/CalendarDay.h"

#include <cerrno>
#include <cstdlib>

namespace engine {

namespace {

// The five-character limit keeps atoi within int, as 99999 is the largest it can see. "00800"
// gives 800, while "000800" is refused for its length. `value` is written even when the range
// check then fails.
bool parseDimension(const std::string& text, int& value) {
    if (text.empty() || text.size() > 5) return false;
    // Refuses signs and spaces, which atoi would accept.
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    value = std::atoi(text.c_str());
    return value >= 1 && value <= 16384;
}

} // namespace

// Splits at the first x, so "800x480x2" fails on the height "480x2". The outputs change only when
// both sides pass.
bool CommandLineOptions::parseSize(const std::string& text, int& width, int& height) {
    auto cross = text.find_first_of("xX");
    if (cross == std::string::npos) return false;
    int w = 0;
    int h = 0;
    // With "800x", substr starts at the very end and yields an empty string, which parseDimension
    // refuses.
    if (!parseDimension(text.substr(0, cross), w) || !parseDimension(text.substr(cross + 1), h)) return false;
    width = w;
    height = h;
    return true;
}

std::optional<CommandLineOptions> CommandLineOptions::parse(const std::vector<std::string>& args, std::string& error) {
    CommandLineOptions options;
    // A repeated option overwrites the earlier one, so the last wins.
    for (size_t i = 1; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> inlineValue;
        if (auto equals = name.find('='); name.rfind("--", 0) == 0 && equals != std::string::npos) {
            inlineValue = name.substr(equals + 1);
            name = name.substr(0, equals);
        }
        auto flag = [&](bool& target) {
            // Tests presence, not content, so "--headless=" is refused too.
            if (inlineValue) {
                error = name + " takes no value";
                return false;
            }
            target = true;
            return true;
        };
        auto value = [&](std::string& target) {
            if (inlineValue) {
                target = *inlineValue;
            } else if (i + 1 < args.size()) {
                // Advancing `i` keeps the loop from reading the value as an option. The word is
                // taken as it stands, which lets "-" reach scriptPath.
                target = args[++i];
            } else {
                error = name + " needs a value";
                return false;
            }
            // An empty field means "not given" to the callers, so "--data=" must not pass for a
            // choice.
            if (target.empty()) {
                error = name + " needs a non-empty value";
                return false;
            }
            return true;
        };
        bool ok = true;
        if (name == "--headless")
            ok = flag(options.headless);
        else if (name == "--fullscreen")
            ok = flag(options.fullscreen);
        else if (name == "--help" || name == "-h")
            ok = flag(options.help);
        else if (name == "--version")
            ok = flag(options.version);
        else if (name == "--package")
            ok = value(options.packageDir);
        else if (name == "--data")
            ok = value(options.dataDir);
        else if (name == "--profile")
            ok = value(options.profile);
        else if (name == "--script")
            ok = value(options.scriptPath);
        else if (name == "--shots")
            ok = value(options.shotsDir);
        else if (name == "--feedback-url")
            ok = value(options.feedbackUrl);
        else if (name == "--today") {
            ok = value(options.today);
            // Checked only after `value` succeeded, so its own message is not overwritten.
            if (ok && !common::CalendarDay::parseIso(options.today)) {
                error = "--today wants a real day as YYYY-MM-DD, e.g. 2026-03-05, got '" + options.today + "'";
                ok = false;
            }
        } else if (name == "--size") {
            std::string size;
            ok = value(size);
            // parseSize never yields 0, which leaves 0 x 0 to mean "not given"; createWindow
            // relies on that to restore the saved window place.
            if (ok && !parseSize(size, options.width, options.height)) {
                error = "--size wants WIDTHxHEIGHT, e.g. 800x480, got '" + size + "'";
                ok = false;
            }
        } else {
            // Quotes the word as typed, including any "=value" already cut from `name`.
            error = "unknown option '" + args[i] + "'";
            ok = false;
        }
        if (!ok) return std::nullopt;
    }
    return options;
}

// The default sizes and exit statuses in this text are written out by hand, so a change to the
// constants in Application must be repeated here.
std::string CommandLineOptions::usage(const std::string& programName) {
    return "usage: " + programName +
           " [--headless] [--package DIR] [--data DIR] [--profile NAME] [--size WxH] [--script FILE|-]\n"
           "       [--shots DIR] [--fullscreen] [--feedback-url URL] [--today YYYY-MM-DD]\n"
           "\n"
           "  --headless      run without a display: software rendering, silent audio, virtual time\n"
           "  --package DIR   package content (default: the folder 'package' beside the program,\n"
           "                  else ../share/quillora from the program's folder)\n"
           "  --data DIR      writable folder for settings and records (default: $XDG_DATA_HOME/quillora)\n"
           "  --profile NAME  start as the child of that name, added when new (default: the\n"
           "                  only child, else the picker)\n"
           "  --size WxH      window size in pixels (default: as the window was left, at first\n"
           "                  1000x600, never larger than the screen; headless 800x480)\n"
           "  --script FILE   headless: run the script in FILE ('-' reads standard input)\n"
           "                  without it the headless run plays the built-in tour\n"
           "  --shots DIR     headless: folder for 'shot' screenshots (default ./shots)\n"
           "  --fullscreen    open the window full screen\n"
           "  --feedback-url URL  feedback server, e.g. http://127.0.0.1:8080 (default: feedback_url in "
           "settings.json)\n"
           "  --today YYYY-MM-DD  the day the daily review takes as today (default: the local date)\n"
           "  -h, --help      show this text\n"
           "  --version       show the version\n"
           "\n"
           "exit status: 0 done, 1 start-up failure, 2 bad command line or script, 3 failed expectation,\n"
           "             128+N headless run stopped by signal N\n"
           "\n"
           "In the window Escape is the back key and F11 switches full screen.\n"
           "The manual page quillora(1) describes the script commands and the files.\n";
}

} // namespace engine
