#pragma once
// The one way the program and its tools replace a file: the new contents go
// to a temporary file in the target's own folder, reach the disk (fsync), and
// a rename puts them in place, so a crash, a kill or a full disk leaves either
// the old file or the complete new one, never a mixture.

#include <cstddef>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace common {

class AtomicFile {
public:
    /// What stands between a target's name and the six random characters of
    /// its temporary: "settings.json.tmp-a81XzQ".
    static constexpr std::string_view kTemporaryInfix = ".tmp-";

    /// Starts a replacement for `target` in a fresh temporary beside it
    /// (target + ".tmp-XXXXXX"). Check isOpen(); error() says why not.
    explicit AtomicFile(std::string target, mode_t mode = 0644);
    /// The same through a temporary of a fixed name, for callers whose
    /// start-up cleanup knows that name; an old file of that name is replaced.
    AtomicFile(std::string target, std::string temporary, mode_t mode = 0644);
    /// Removes the temporary unless commit() put it in place.
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    /// True while the temporary is open for writing.
    bool isOpen() const { return fd_ >= 0; }
    /// Appends bytes to the temporary; false (and the file closed) on failure.
    bool write(const void* data, size_t size);
    /// Flushes, closes and renames the temporary over the target; false, the
    /// temporary removed and the target untouched, on any failure.
    bool commit();

    /// Why the last step failed (names the step and the system's reason).
    const std::string& error() const { return error_; }
    /// Set when the file is in place but its folder could not be flushed, so
    /// the rename might not survive a power cut; the write itself succeeded.
    const std::string& warning() const { return warning_; }
    const std::string& temporaryPath() const { return temporary_; }

    /// Replaces `target` with `bytes`. On failure `error` says why.
    static bool writeWhole(const std::string& target, std::string_view bytes, std::string& error);
    /// Puts a temporary that another library wrote and closed (SQLite, libpng)
    /// in place: flush, rename, flush the folder. The temporary is removed on failure.
    static bool publish(const std::string& temporary, const std::string& target, std::string& error);
    /// A fresh empty file beside `target` for another library to write into
    /// and publish(); empty, with `error` set, when it cannot be created.
    static std::string reserveTemporary(const std::string& target, std::string& error);
    /// True for a name this class gives its temporaries (NAME.tmp-XXXXXX):
    /// at start-up any such file is what an interrupted write left.
    static bool isTemporaryName(std::string_view fileName);
    /// The folder a path's file sits in ("." for a bare name).
    static std::string folderOf(const std::string& path);
    /// The pattern mkstemp() fills in for a temporary of `target`.
    static std::string temporaryPattern(const std::string& target);
    /// Flushes the folder holding `path`, so a rename in it survives a power
    /// cut; false with `warning` set when it cannot.
    static bool flushFolderOf(const std::string& path, std::string& warning);

private:
    bool fail(const char* step);
    void discard();

    std::string target_;
    std::string temporary_;
    std::string error_;
    std::string warning_;
    int fd_ = -1;
};

} // namespace common
