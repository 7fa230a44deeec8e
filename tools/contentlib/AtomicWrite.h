#pragma once
// Output files appear whole or not at all: written to a temporary name in
// the same folder, flushed, then renamed over the target, so an interrupted
// build never leaves a half-written package file that looks finished.

#include <string>

namespace content {

class AtomicWrite {
public:
    /// Writes data to path through a temporary file and a rename. Throws
    /// ContentError naming the file on any failure (the temporary is removed).
    static void writeFile(const std::string& path, const std::string& data);
    /// Flushes a finished temporary to disk and renames it over path; throws
    /// ContentError on failure (the temporary is removed).
    static void commit(const std::string& temporary, const std::string& path);
    /// A temporary name beside path, unique to this process.
    static std::string temporaryFor(const std::string& path);
};

} // namespace content
