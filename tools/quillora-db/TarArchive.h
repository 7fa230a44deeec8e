#pragma once
// Gzip-compressed tar archives of plain files. Reading is strict: an archive
// from elsewhere is untrusted, so every entry must be a regular file with a
// plain relative name, and sizes are bounded before any byte is read. Entries
// are read one at a time, so only one entry is ever held in memory unless the
// caller keeps them.

#include <cstdint>
#include <functional>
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

    /// What a streaming read asks the caller, entry by entry.
    struct Visitor {
        /// Before any byte of the entry is read (its name is plain, its size
        /// within `Limits`): false, with `reason`, refuses the archive. May
        /// be empty.
        std::function<bool(const std::string& name, uint64_t size, std::string& reason)> admit;
        /// The whole entry; false, with `reason`, refuses the archive.
        std::function<bool(ArchiveEntry&& entry, std::string& reason)> take;
    };

    /// Writes the entries, in order, as a gzip-compressed tar file that replaces
    /// `target` only once it is complete. On failure `error` says why.
    static bool write(const std::string& target, const std::vector<ArchiveEntry>& entries, std::string& error);
    /// Reads every entry; nothing (and `error` naming the entry and the reason)
    /// for a damaged or truncated archive, a link, device or folder entry, an
    /// unsafe or repeated name, or a size beyond `limits`.
    static std::optional<std::vector<ArchiveEntry>> read(const std::string& path, const Limits& limits,
                                                         std::string& error);
    /// The same checks, handing each entry to `visitor` as soon as it is read
    /// instead of keeping it; false (and `error` naming the entry) when the
    /// archive or the visitor refuses one.
    static bool forEach(const std::string& path, const Limits& limits, const Visitor& visitor, std::string& error);
    /// Why `path` is no plain relative name ("absolute path", "'..' in the
    /// path", ...); empty when it is one.
    static std::string unsafePathReason(const std::string& path);
};
