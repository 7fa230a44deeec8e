#pragma once
// The one error type of the content tools: a message that names the input
// file (and line, when there is one) so that a broken data set can be found
// and fixed instead of silently shrinking the package.

#include <stdexcept>
#include <string>

namespace content {

class ContentError : public std::runtime_error {
public:
    /// An error about a whole file (missing, unreadable, too small).
    ContentError(const std::string& file, const std::string& message);
    /// An error about one line of a file; line is 1-based.
    ContentError(const std::string& file, size_t line, const std::string& message);

    /// The file the error is about.
    const std::string& file() const { return file_; }
    /// The 1-based line, 0 when the error is about the whole file.
    size_t line() const { return line_; }

private:
    std::string file_;
    size_t line_ = 0;
};

} // namespace content
