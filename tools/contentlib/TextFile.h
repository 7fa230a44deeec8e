#pragma once
// Whole-file input for the data sets: plain text, bzip2-compressed text
// (Debian ships Unihan compressed) and JavaScript modules that wrap a data
// file in one template literal (how several npm data sets ship theirs).

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace content {

class TextFile {
public:
    /// Reads the file whole; a name ending in ".bz2" is decompressed.
    /// Throws ContentError naming the file when it is missing or unreadable.
    static TextFile load(const std::string& path);
    /// Wraps text already in memory (tests, generated input).
    static TextFile fromText(std::string path, std::string text);

    /// The file name used in error messages.
    const std::string& path() const { return path_; }
    /// The whole text.
    std::string_view text() const { return text_; }

    /// The body of the first template literal (`...`) of a JavaScript module,
    /// with the line number its first line has in the file. Throws when there is none.
    std::string_view templateLiteral(size_t* firstLine) const;
    /// The texts of every JSON.parse('...') call of a bundled JavaScript
    /// module (how some npm data sets ship their tables), in file order.
    std::vector<std::string_view> jsonParseLiterals() const;

    /// Calls fn(line, number) for each line of text (1-based numbers counted
    /// from firstLine), without the line end; a trailing '\r' is dropped.
    static void forEachLine(std::string_view text, size_t firstLine,
                            const std::function<void(std::string_view, size_t)>& fn);
    /// The text without leading and trailing spaces and tabs.
    static std::string_view trim(std::string_view s);
    /// Calls fn(row, number) for each line of the file that holds more than
    /// a comment: '#' starts a comment, the row is trimmed, blank lines skipped.
    void forEachRow(const std::function<void(std::string_view, size_t)>& fn) const;
    /// Calls fn(key, value, number) for each "key = value" line of the file,
    /// both trimmed; '#' starts a comment and blank lines are skipped. A line
    /// without '=' throws ContentError with `expected` as the message.
    void forEachSetting(const std::string& expected,
                        const std::function<void(std::string_view, std::string_view, size_t)>& fn) const;
    /// The non-empty trimmed items of a list separated by `separator`.
    static std::vector<std::string> splitList(std::string_view value, char separator);
    /// The words of `text` between runs of white space.
    static std::vector<std::string> splitWords(std::string_view text);
    /// The parts of `text` between the separators, untrimmed and empty parts included.
    static std::vector<std::string> splitOn(std::string_view text, std::string_view separator);

private:
    std::string path_;
    std::string text_;
};

} // namespace content
