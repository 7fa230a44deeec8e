#pragma once
// File utilities over the read-only package directory and the user's writable
// directory. Relative names resolve against the package directory when read,
// and against the writable directory when written or removed (the package is
// never written).

#include "engine/base/Value.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Files {
public:
    /// Largest file getDataFromFile() reads: far above any package file, far below memory.
    static constexpr size_t kMaxFileBytes = size_t{256} << 20;

    /// The process-wide instance (an engine singleton).
    static Files& instance();

    /// Sets the package directory relative names resolve against.
    void setPackageDirectory(const std::string& dir);
    /// The package directory, ending in '/'.
    const std::string& packageDirectory() const;
    /// Sets (and creates, with parents) the data folder: the shared folder
    /// and, until setRecordsFolder(), the writable directory too.
    void setWritablePath(const std::string& dir);
    /// The writable directory, always ending in '/': the running child's
    /// records folder (the records, sheets, thumbnails, learning settings).
    const std::string& getWritablePath() const;
    /// Makes `dir` (created when missing) the writable directory, for the
    /// child whose records it holds; the shared folder stays.
    void setRecordsFolder(const std::string& dir);
    /// The data folder every child shares (the dictionary copy, the window
    /// settings, the list of children), ending in '/'.
    const std::string& getSharedWritablePath() const;

    /// Absolute path of a name: absolute names are returned as they are,
    /// relative ones are joined to the package directory (exists or not).
    std::string fullPathForFilename(const std::string& name) const;
    /// Absolute path for writing: absolute names as they are, relative ones
    /// joined to the writable directory.
    std::string writablePathFor(const std::string& name) const;
    /// True when the (resolved) path names an existing regular file.
    bool isFileExist(const std::string& path) const;
    /// The whole file, or nothing when it cannot be read, is not a regular file
    /// or is larger than kMaxFileBytes (reported on stderr). Never blocks on a FIFO.
    std::optional<std::vector<uint8_t>> getDataFromFile(const std::string& path) const;
    /// Reads a regular file of at most `maxBytes` from an absolute or relative
    /// path as it stands; on failure `error` says why (without the path).
    static std::optional<std::vector<uint8_t>> readRegularFile(const std::string& path, size_t maxBytes,
                                                               std::string& error);
    /// Removes what an interrupted atomic write left in the writable directory
    /// (NAME.tmp-XXXXXX); returns how many files went.
    int removeStaleTemporaries() const;
    /// The same in another folder (a child's records folder, before it is used).
    int removeStaleTemporariesIn(const std::string& dir) const;
    /// The whole file as text, empty when it cannot be read.
    std::string getStringFromFile(const std::string& path) const;
    /// Replaces the file atomically (temporary file, fsync, rename); false on any failure,
    /// in which case the old file is untouched.
    bool writeDataToFile(const std::vector<uint8_t>& data, const std::string& path) const;
    bool writeStringToFile(const std::string& text, const std::string& path) const;
    /// Removes a file; false when it did not exist or could not be removed.
    bool removeFile(const std::string& path) const;
    /// Reads an XML property list whose root is a dictionary; empty map on any error
    /// (the error and file are reported on stderr).
    ValueMap getValueMapFromFile(const std::string& path) const;

private:
    bool writeBytes(const uint8_t* data, size_t size, const std::string& path) const;
    std::string packageDir_ = "./";
    std::string writableDir_ = "./";
    std::string sharedDir_ = "./";
};

} // namespace engine
