#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace strokegif {

/// Writes whole files so that readers see either the old file or the
/// complete new one, never a partial write.
class AtomicFile {
public:
    /// Writes `bytes` to a temporary file beside `path`, then renames it
    /// over `path`. On failure removes the temporary file and sets `error`.
    static bool write(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error);
};

} // namespace strokegif
