/*
 * Turns script text into a list of commands, or into a single error with its line number.
 * ScriptParser::parse splits the text into lines, parseLine reads the command name, and
 * parseArguments reads what that command takes through a LineReader that moves along the line.
 * Helpers report bad input by throwing LineError, which parse catches and ties to the line. The
 * result is all or nothing: after an error the command list is empty.
 */
#include "engine/headless/ScriptParser.h"

#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace engine {

namespace {

/// Raised inside one line's parse; turned into a ScriptError with the line number.
struct LineError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Plain decimal notation only: strtod() alone would also read hexadecimal
// ("0x10" as 16), exponents, "inf" and "nan".
bool isDecimal(const std::string& text) {
    // Accepts "-1.5", ".5" and "5."; rejects "", "+" and ".", because at least one digit is
    // required on either side of the point.
    size_t pos = (!text.empty() && (text[0] == '-' || text[0] == '+')) ? 1 : 0;
    size_t digits = 0;
    while (pos < text.size() && isDigit(text[pos])) ++pos, ++digits;
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        while (pos < text.size() && isDigit(text[pos])) ++pos, ++digits;
    }
    return digits > 0 && pos == text.size();
}

/// Reads the words of one line; quoted words may hold blanks, \" and \\.
class LineReader {
public:
    // Holds a view and not a copy, so the text must outlive the reader.
    explicit LineReader(std::string_view line) : line_(line) {}

    bool atEnd() {
        skipBlanks();
        // A '#' starts a comment only where a word could begin; inside a word, as in "a#b", it is
        // an ordinary character.
        return pos_ >= line_.size() || line_[pos_] == '#';
    }

    bool nextIsQuoted() {
        skipBlanks();
        return pos_ < line_.size() && line_[pos_] == '"';
    }

    std::string word(const char* what) {
        if (atEnd()) throw LineError(std::string("missing ") + what);
        // The quotes are dropped, so a caller that needs to know whether the word was quoted must
        // ask nextIsQuoted first.
        if (line_[pos_] == '"') return quoted();
        size_t start = pos_;
        while (pos_ < line_.size() && !isBlank(line_[pos_])) {
            if (line_[pos_] == '"') throw LineError("stray quote in '" + std::string(line_.substr(start)) + "'");
            ++pos_;
        }
        return std::string(line_.substr(start, pos_ - start));
    }

    std::string quoted() {
        skipBlanks();
        if (pos_ >= line_.size() || line_[pos_] != '"') throw LineError("expected a quoted text");
        ++pos_;
        std::string text;
        while (pos_ < line_.size()) {
            char c = line_[pos_++];
            if (c == '"') {
                // Requires a blank or the end of the line after the closing quote, so "a"b is an
                // error and not two words.
                if (pos_ < line_.size() && !isBlank(line_[pos_])) throw LineError("text after the closing quote");
                return text;
            }
            if (c == '\\' && pos_ < line_.size() && (line_[pos_] == '"' || line_[pos_] == '\\')) c = line_[pos_++];
            text.push_back(c);
        }
        throw LineError("unterminated quoted text");
    }

    double number(const char* what) {
        std::string text = word(what);
        if (!isDecimal(text)) throw LineError(std::string("bad ") + what + " '" + text + "' (a decimal number)");
        char* end = nullptr;
        double value = std::strtod(text.c_str(), &end);
        // A very long row of digits can overflow to infinity, which is refused here. The end check
        // also catches a locale whose decimal sign is not a point, where strtod would stop early.
        if (*end != '\0' || !std::isfinite(value)) {
            throw LineError(std::string("bad ") + what + " '" + text + "'");
        }
        return value;
    }

    /// True when the next word starts with c (a '#' here is not a comment).
    bool nextStartsWith(char c) {
        skipBlanks();
        return pos_ < line_.size() && line_[pos_] == c;
    }

    /// The next blank-delimited word as it stands.
    std::string rawWord() {
        skipBlanks();
        size_t start = pos_;
        while (pos_ < line_.size() && !isBlank(line_[pos_])) ++pos_;
        return std::string(line_.substr(start, pos_ - start));
    }

    // Starts right where the last word ended, so the blank after it is still included.
    std::string_view rest() const { return pos_ < line_.size() ? line_.substr(pos_) : std::string_view(); }

    // A trailing comment is fine, since atEnd counts '#' as the end.
    void expectEnd() {
        if (!atEnd()) throw LineError("unexpected '" + std::string(line_.substr(pos_)) + "'");
    }

private:
    void skipBlanks() {
        while (pos_ < line_.size() && isBlank(line_[pos_])) ++pos_;
    }
    std::string_view line_;
    size_t pos_ = 0;
};

float percent(LineReader& reader, const char* what) {
    double value = reader.number(what);
    if (value < 0 || value > 100) throw LineError(std::string(what) + " must be a percentage from 0 to 100");
    return static_cast<float>(value);
}

ScriptPoint point(LineReader& reader) {
    ScriptPoint p;
    p.x = percent(reader, "x");
    p.y = percent(reader, "y");
    return p;
}

ScriptTarget target(LineReader& reader) {
    ScriptTarget t;
    // The order of the checks matters: a quoted text comes first, then a tag, and only then atEnd,
    // which would take "#12" for a comment.
    if (reader.nextIsQuoted()) {
        t.kind = ScriptTarget::Kind::Text;
        t.value = reader.quoted();
        return t;
    }
    // In the target position '#' introduces a tag, not a comment.
    if (reader.nextStartsWith('#')) {
        std::string first = reader.rawWord();
        char* end = nullptr;
        long tag = std::strtol(first.c_str() + 1, &end, 10);
        // The size check refuses a lone "#", and the end check refuses leftovers: "#12" gives 12,
        // "#-5" gives -5, and "#12a" fails. The range check comes before the narrowing to int.
        if (first.size() < 2 || *end != '\0' || tag < INT32_MIN || tag > INT32_MAX)
            throw LineError("bad tag '" + first + "'");
        t.kind = ScriptTarget::Kind::Tag;
        t.tag = static_cast<int>(tag);
        return t;
    }
    if (reader.atEnd()) throw LineError("missing target: X Y, #TAG, \"TEXT\" or img:FILE");
    std::string first = reader.word("target");
    if (first.rfind("img:", 0) == 0) {
        if (first.size() == 4) throw LineError("img: needs a file name");
        t.kind = ScriptTarget::Kind::Image;
        t.value = first.substr(4);
        return t;
    }
    // The first word was already taken to test for "img:", so x is read from it by a reader of its
    // own, and y comes from the original line. For "50 25" the first word is "50" and the line
    // continues at "25".
    LineReader single(first);
    t.point.x = percent(single, "x");
    t.point.y = percent(reader, "y");
    return t;
}

// A shot name becomes a file name inside the shots folder: it must not climb out of it.
std::string shotName(LineReader& reader) {
    std::string name = reader.word("shot name");
    // A leading dot is refused, which rules out "." and ".."; the loop below refuses slashes.
    if (name.front() == '.') throw LineError("shot name must not start with '.'");
    for (char c : name) {
        bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                       c == '-' || c == '.';
        if (!allowed) throw LineError("shot name '" + name + "' may hold only letters, digits, '_', '-' and '.'");
    }
    return name;
}

void parseExpect(LineReader& reader, ScriptCommand& command) {
    using E = ScriptCommand::Expectation;
    std::string what = reader.word("what to expect");
    if (what == "scene")
        command.expectation = E::Scene;
    else if (what == "text")
        command.expectation = E::Text;
    else if (what == "no-text")
        command.expectation = E::NoText;
    else if (what == "img")
        command.expectation = E::Image;
    else if (what == "no-img")
        command.expectation = E::NoImage;
    else
        throw LineError("unknown expectation '" + what + "' (scene, text, no-text, img, no-img)");
    bool isText = command.expectation == E::Text || command.expectation == E::NoText;
    // Must be checked before word() reads the value, because word() accepts unquoted text too and
    // drops the quotes.
    if (isText && !reader.nextIsQuoted()) throw LineError("expect " + what + " needs a quoted text");
    command.text = reader.word("expected value");
}

using Kind = ScriptCommand::Kind;

// Reads the arguments for the kind already set in the command and then insists that nothing but a
// comment follows. Type does not come through here, as parseLine handles it.
void parseArguments(LineReader& reader, ScriptCommand& command) {
    switch (command.kind) {
    case Kind::Wait: {
        command.seconds = reader.number("seconds");
        if (command.seconds < 0 || command.seconds > ScriptParser::kMaxWaitSeconds)
            throw LineError("wait takes 0 to 3600 seconds");
        break;
    }
    case Kind::Pause: {
        command.seconds = reader.number("seconds");
        if (command.seconds < 0 || command.seconds > ScriptParser::kMaxPauseSeconds)
            throw LineError("pause takes 0 to 10 seconds");
        break;
    }
    case Kind::Tap:
    case Kind::Down:
    case Kind::Move:
    case Kind::Up: command.target = target(reader); break;
    case Kind::Drag: {
        command.from = point(reader);
        command.to = point(reader);
        // Steps are optional; without them the command keeps its default of 10.
        if (!reader.atEnd()) {
            double steps = reader.number("steps");
            // Checked while still a double, so 2.5 is refused instead of being cut to 2, and the
            // cast below cannot overflow.
            if (steps != std::floor(steps) || steps < 1 || steps > ScriptParser::kMaxDragSteps)
                throw LineError("steps must be a whole number from 1 to 10000");
            command.steps = static_cast<int>(steps);
        }
        break;
    }
    case Kind::Wheel: {
        // The target takes as many words as it needs and the notches follow: "wheel 50 40 -3" is
        // the point (50, 40) and -3 notches, while "wheel #7 -3" aims at tag 7.
        command.target = target(reader);
        const double notches = reader.number("notches");
        if (notches == 0 || std::abs(notches) > ScriptParser::kMaxWheelNotches)
            throw LineError("notches must be from -100 to 100 and not 0");
        command.notches = static_cast<float>(notches);
        break;
    }
    case Kind::Key: {
        command.text = reader.word("key");
        if (command.text != "back" && command.text != "backspace" && command.text != "enter")
            throw LineError("unknown key '" + command.text + "' (back, backspace, enter)");
        break;
    }
    case Kind::Shot: command.text = shotName(reader); break;
    case Kind::Print: {
        command.text = reader.word("what to print");
        static const char* const subjects[] = {"scene", "audio", "settings", "host", "texts", "browser"};
        bool known = false;
        for (const char* subject : subjects) known = known || command.text == subject;
        if (!known)
            throw LineError("unknown print subject '" + command.text +
                            "' (scene, audio, settings, host, texts, browser)");
        break;
    }
    case Kind::Expect: parseExpect(reader, command); break;
    // The remaining commands, such as settle or quit, take no arguments, so expectEnd refuses
    // whatever follows them.
    default: break;
    }
    reader.expectEnd();
}

// Names must match exactly, in lower case. A new command needs an entry here and, if it takes
// arguments, a case in parseArguments.
std::optional<Kind> commandKind(const std::string& name) {
    static const struct {
        const char* name;
        Kind kind;
    } names[] = {
        {"wait", Kind::Wait},
        {"settle", Kind::Settle},
        {"pause", Kind::Pause},
        {"tap", Kind::Tap},
        {"down", Kind::Down},
        {"move", Kind::Move},
        {"up", Kind::Up},
        {"drag", Kind::Drag},
        {"wheel", Kind::Wheel},
        {"key", Kind::Key},
        {"type", Kind::Type},
        {"shot", Kind::Shot},
        {"dump", Kind::Dump},
        {"print", Kind::Print},
        {"expect", Kind::Expect},
        {"background", Kind::Background},
        {"foreground", Kind::Foreground},
        {"quit", Kind::Quit},
    };
    for (const auto& entry : names) {
        if (name == entry.name) return entry.kind;
    }
    return std::nullopt;
}

/// Parses one non-empty line; nullopt for a comment.
std::optional<ScriptCommand> parseLine(std::string_view line, int lineNumber) {
    LineReader reader(line);
    // Blank lines end here as well as comments, so parse can pass every line without looking at it
    // first.
    if (reader.atEnd()) return std::nullopt;
    std::string name = reader.word("command");
    auto kind = commandKind(name);
    if (!kind) throw LineError("unknown command '" + name + "'");
    ScriptCommand command;
    command.kind = *kind;
    command.line = lineNumber;
    if (command.kind == Kind::Type) {
        // The text is taken exactly as written after one blank: an input method
        // commits blanks and '#' like any other character.
        std::string_view rest = reader.rest();
        // Exactly one blank separates the command from its text, and further blanks belong to the
        // text: "type" with two blanks and "a" types a blank and then "a". A single blank with
        // nothing after it counts as missing text.
        if (rest.empty() || !isBlank(rest.front()) || rest.size() == 1) throw LineError("type needs the text to type");
        command.text = std::string(rest.substr(1));
        return command;
    }
    parseArguments(reader, command);
    return command;
}

} // namespace

ParsedScript ScriptParser::parse(std::string_view script) {
    ParsedScript parsed;
    int lineNumber = 0;
    size_t start = 0;
    // The comparison includes the size itself, so an empty script, or the empty rest after a final
    // line break, is read as one blank line and yields no command.
    while (start <= script.size()) {
        // Lines end in LF, CR LF or a lone CR (old editors save CR only).
        size_t end = script.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = script.size();
        std::string_view line = script.substr(start, end - start);
        ++lineNumber;
        // C functions such as strtol stop at a NUL and would miss what comes after it, so such a
        // line is refused before parsing.
        if (line.find('\0') != std::string_view::npos) {
            parsed.commands.clear();
            parsed.error = ScriptError{lineNumber, "NUL byte in the line"};
            return parsed;
        }
        try {
            if (auto command = parseLine(line, lineNumber)) parsed.commands.push_back(std::move(*command));
        } catch (const LineError& error) {
            // Drops the commands of earlier lines too, so a script with a mistake is never half
            // usable.
            parsed.commands.clear();
            parsed.error = ScriptError{lineNumber, error.what()};
            return parsed;
        }
        // The last line has no line break behind it, so the loop must end before script[end] is
        // read below.
        if (end == script.size()) break;
        start = end + 1;
        if (script[end] == '\r' && start < script.size() && script[start] == '\n') ++start;
    }
    return parsed;
}

} // namespace engine
