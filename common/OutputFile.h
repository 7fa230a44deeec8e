#pragma once
// The file a tool writes under a name its user gave (a PDF, a backup, a
// rendered frame, a built package file). Only a regular file is ever
// replaced: a name that is a device, a named pipe, a folder or a link to one
// is refused before anything is written, so `--out /dev/full` run as root
// cannot swap the device node for a PDF. The new contents go to a temporary
// beside the output, reach the disk and are renamed into place, as
// AtomicFile does; the temporary is locked while its writer lives, so the
// next run can tell a killed run's leftover from a concurrent run's work and
// removes only the former.

#include <cstddef>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace common {

class OutputFile {
public:
    /// How the finished file is put in place.
    enum class Placement {
        Replace,     ///< commit() renames it over `path`, which must be absent or a regular file
        UnderNewName ///< commitAsNew() links it under a name no file has yet; `path` only names the temporary
    };
    /// Who removes what killed runs left beside the output.
    enum class Leftovers {
        Removed,     ///< this run, before it writes (a tool writing one file or a few)
        LeftToCaller ///< the caller, once for its whole folder (a tool writing thousands into one)
    };
    /// A leftover temporary younger than this may belong to a writer that has
    /// just created it and not yet locked it, so it is left alone.
    static constexpr int kStaleAfterSeconds = 10;

    /// Starts writing the output `path`: refuses a name that is not a
    /// regular file (with Placement::Replace), removes what killed runs left
    /// beside it, and opens a fresh locked temporary. Check isOpen(); error()
    /// says why not, naming the path.
    explicit OutputFile(std::string path, Placement placement = Placement::Replace, mode_t mode = 0644,
                        Leftovers leftovers = Leftovers::Removed);
    /// Removes the temporary unless it was put in place.
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    /// True while the temporary is open for writing.
    bool isOpen() const { return fd_ >= 0; }
    /// Appends bytes to the temporary; false (and the temporary removed) on failure.
    bool write(const void* data, size_t size);
    /// The temporary, for a library that writes a file by name (SQLite,
    /// libpng, libarchive); it must have closed the file before commit().
    const std::string& temporaryPath() const { return temporary_; }
    /// Flushes the temporary and renames it over the output, checking once
    /// more that the output is still absent or a regular file. False, the
    /// temporary removed and the output untouched, on any failure.
    bool commit();
    /// Flushes the temporary and links it as `freshPath`, which must not
    /// exist (a link never replaces a file). False on failure; nameTaken()
    /// then says whether another name may be tried with the same contents.
    bool commitAsNew(const std::string& freshPath);
    /// Set when commitAsNew() failed only because the name was taken.
    bool nameTaken() const { return nameTaken_; }

    const std::string& path() const { return path_; }
    /// Why the last step failed: the path, the step and the system's reason.
    const std::string& error() const { return error_; }
    /// The same without the path, for a caller whose message names it already.
    const std::string& reason() const { return reason_; }

    /// Writes `bytes` as the output `path` (Placement::Replace).
    static bool writeWhole(const std::string& path, std::string_view bytes, std::string& error,
                           Leftovers leftovers = Leftovers::Removed);
    /// Why `path` cannot take an output ("is a character device, not a
    /// regular file"); empty when it is absent or a regular file, directly or
    /// through symbolic links (a link is replaced, never written through).
    static std::string refusal(const std::string& path);
    /// Removes the temporaries of `path` ("NAME.tmp-XXXXXX" in its folder)
    /// that killed runs left: only regular files of this user, older than
    /// kStaleAfterSeconds, that no live writer holds locked. The count removed.
    static size_t removeStaleTemporaries(const std::string& path);

private:
    bool fail(const std::string& step, int err);
    bool failWith(const std::string& path, const std::string& reason);
    bool flushForPlacing();
    void discard();

    std::string path_;
    std::string temporary_;
    std::string error_;
    std::string reason_;
    int fd_ = -1;
    bool nameTaken_ = false;
};

} // namespace common
