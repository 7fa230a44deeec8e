/*
 * Composes the what() text as "file: message" or "file:12: message" and keeps the location apart,
 * so handlers need not parse it.
 */
#include "tools/contentlib/ContentError.h"

namespace content {

ContentError::ContentError(const std::string& file, const std::string& message)
    : std::runtime_error(file + ": " + message), file_(file) {}

ContentError::ContentError(const std::string& file, size_t line, const std::string& message)
    : std::runtime_error(file + ":" + std::to_string(line) + ": " + message), file_(file), line_(line) {}

} // namespace content
