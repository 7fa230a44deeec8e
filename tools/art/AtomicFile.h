#pragma once
// Output files of the content tools are replaced in one step, so an
// interrupted build never leaves half a PNG or plist that later looks current.

#include <string>

namespace art {

class AtomicFile {
public:
    /// Writes `contents` to `path` through a temporary file in the same folder,
    /// fsync and rename. Returns an empty string on success, else the reason.
    static std::string write(const std::string& path, const std::string& contents);

    /// The temporary name used beside `path` while writing it.
    static std::string temporaryPathFor(const std::string& path);

    /// Moves an already written temporary file into place after an fsync.
    /// Returns an empty string on success, else the reason; the temporary is
    /// removed on failure.
    static std::string commit(const std::string& temporary, const std::string& path);
};

} // namespace art
