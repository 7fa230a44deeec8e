#pragma once
// Gzip-compressed tar archives of plain files, held in memory. Reading is
// strict: an archive from elsewhere is untrusted, so every entry must be a
// regular file with a plain relative name, and sizes are bounded before any
// byte is read.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct ArchiveEntry {
    std::string path;
    std::string bytes;
};

class TarArchive {
public:
    struct Limits {
        uint64_t entryBytes;
        uint64_t totalBytes;
        size_t entries;
    };

    /// Writes the entries, in order, as a gzip-compressed tar file that replaces
    /// `target` only once it is complete. On failure `error` says why.
    static bool write(const std::string& target, const std::vector<ArchiveEntry>& entries, std::string& error);
    /// Reads every entry; nothing (and `error` naming the entry and the reason)
    /// for a damaged or truncated archive, a link, device or folder entry, an
    /// unsafe or repeated name, or a size beyond `limits`.
    static std::optional<std::vector<ArchiveEntry>> read(const std::string& path, const Limits& limits,
                                                         std::string& error);
    /// Why `path` is no plain relative name ("absolute path", "'..' in the
    /// path", ...); empty when it is one.
    static std::string unsafePathReason(const std::string& path);
};
