/*
 * Resolves names against the package and writable directories and does the program's whole-file
 * reads, writes and removals. Reads go through getDataFromFile to readRegularFile, which checks
 * type and size on the open descriptor; the string and property list readers build on that. Both
 * write methods end in writeBytes, which replaces the target through an AtomicFile. The three
 * directory strings are shared state that every relative name depends on, so they are to be set
 * before files are used. Failures are mostly logged here and returned as an empty value or false.
 */
#include "engine/services/Files.h"

#include "common/AtomicFile.h"
#include "common/Log.h"
#include "engine/base/Plist.h"
#include "engine/base/UniqueFd.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

// Lets callers join a name by plain concatenation: "/data" becomes "/data/", "/data/" stays, and
// an empty string becomes "./".
std::string withTrailingSlash(std::string dir) {
    if (dir.empty()) dir = ".";
    if (dir.back() != '/') dir.push_back('/');
    return dir;
}

// A relative directory given on the command line must keep meaning the same
// folder for the whole run, and relative names are joined to the package
// directory, so both directories are stored absolute.
std::string absoluteDirectory(const std::string& dir) {
    std::error_code ec;
    std::filesystem::path path = dir.empty() ? std::filesystem::path(".") : std::filesystem::path(dir);
    std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    // When the current directory cannot be determined, the name is kept as given, so it may stay
    // relative.
    if (ec) return withTrailingSlash(dir);
    // Normalising is purely textual: "/a/./b/../c" becomes "/a/c/" without looking at the disk or
    // following links.
    return withTrailingSlash(absolute.lexically_normal().string());
}

std::string errnoText(int err) {
    return std::strerror(err);
}

} // namespace

Files& Files::instance() {
    static Files files;
    return files;
}

void Files::setPackageDirectory(const std::string& dir) {
    packageDir_ = absoluteDirectory(dir);
}

const std::string& Files::packageDirectory() const {
    return packageDir_;
}

void Files::setWritablePath(const std::string& dir) {
    // The order matters: this call makes the path absolute and stores it in writableDir_, which
    // the next line copies. Calling setWritablePath again also takes the writable directory back
    // from a records folder set in between.
    setRecordsFolder(dir);
    sharedDir_ = writableDir_;
}

const std::string& Files::getWritablePath() const {
    return writableDir_;
}

void Files::setRecordsFolder(const std::string& dir) {
    writableDir_ = absoluteDirectory(dir);
    std::error_code ec;
    std::filesystem::create_directories(writableDir_, ec);
    // The path stays set after a failure; the problem then shows up again in the writes that need
    // the folder.
    if (ec) common::logWarning("files") << writableDir_ << ": cannot create the writable directory: " << ec.message();
}

const std::string& Files::getSharedWritablePath() const {
    return sharedDir_;
}

std::string Files::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return {};
    if (name.front() == '/') return name;
    // With the package in "/opt/app/", "img/a.png" becomes "/opt/app/img/a.png". The directory
    // already ends in '/', so none is added.
    return packageDir_ + name;
}

std::string Files::writablePathFor(const std::string& name) const {
    if (name.empty()) return {};
    if (name.front() == '/') return name;
    return writableDir_ + name;
}

bool Files::isFileExist(const std::string& path) const {
    std::string full = fullPathForFilename(path);
    if (full.empty()) return false;
    struct stat info {};
    // stat follows symbolic links, so a link to a regular file counts as existing and a directory
    // does not.
    return ::stat(full.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::optional<std::vector<uint8_t>> Files::getDataFromFile(const std::string& path) const {
    std::string full = fullPathForFilename(path);
    std::string error;
    auto data = readRegularFile(full, kMaxFileBytes, error);
    if (!data) common::logWarning("files") << full << ": " << error;
    return data;
}

std::optional<std::vector<uint8_t>> Files::readRegularFile(const std::string& path, size_t maxBytes,
                                                           std::string& error) {
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer
    // before the type check below could refuse it. Regular files ignore the flag.
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (!fd) {
        error = "cannot open: " + errnoText(errno);
        return std::nullopt;
    }
    struct stat info {};
    // Checked on the descriptor rather than the path, so the file examined is the one read even if
    // the name is replaced meanwhile.
    if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        error = "not a regular file";
        return std::nullopt;
    }
    // A file of exactly maxBytes is accepted. Checking before the reserve keeps a huge file from
    // claiming memory first.
    if (static_cast<uintmax_t>(info.st_size) > maxBytes) {
        error = "too large (" + std::to_string(info.st_size) + " bytes, at most " + std::to_string(maxBytes) + ")";
        return std::nullopt;
    }
    std::vector<uint8_t> data;
    // The size is just a hint for the allocation; the loop reads until end of file, whether the
    // file has grown or shrunk.
    data.reserve(static_cast<size_t>(info.st_size));
    uint8_t buffer[65536];
    for (;;) {
        ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            error = "read failed: " + errnoText(errno);
            return std::nullopt;
        }
        if (got == 0) break;
        // The file may grow while it is read; the limit holds all the same.
        if (data.size() + static_cast<size_t>(got) > maxBytes) {
            error = "too large (grew past " + std::to_string(maxBytes) + " bytes while read)";
            return std::nullopt;
        }
        data.insert(data.end(), buffer, buffer + got);
    }
    return data;
}

std::string Files::getStringFromFile(const std::string& path) const {
    auto data = getDataFromFile(path);
    // An empty file gives the same result; a caller that must tell the two apart needs
    // getDataFromFile.
    if (!data) return {};
    return std::string(data->begin(), data->end());
}

bool Files::writeDataToFile(const std::vector<uint8_t>& data, const std::string& path) const {
    return writeBytes(data.data(), data.size(), path);
}

bool Files::writeStringToFile(const std::string& text, const std::string& path) const {
    return writeBytes(reinterpret_cast<const uint8_t*>(text.data()), text.size(), path);
}

bool Files::writeBytes(const uint8_t* data, size_t size, const std::string& path) const {
    std::string target = writablePathFor(path);
    // A name ending in '/' denotes a folder and cannot be the target of the rename.
    if (target.empty() || target.back() == '/') {
        common::logWarning("files") << "'" << path << "': not a file name to write";
        return false;
    }
    // The temporary lives in the target's own folder so that the rename is
    // atomic (same file system) and a crash leaves either the old file or the new.
    common::AtomicFile file(target);
    // The steps run in this order and stop at the first failure, so a partly written temporary is
    // not committed over the target.
    if (!file.isOpen() || !file.write(data, size) || !file.commit()) {
        common::logWarning("files") << target << ": " << file.error();
        return false;
    }
    // A warning comes with a commit that succeeded, so it is logged and the result is still true.
    if (!file.warning().empty()) common::logWarning("files") << target << ": " << file.warning();
    return true;
}

int Files::removeStaleTemporaries() const {
    return removeStaleTemporariesIn(writableDir_);
}

int Files::removeStaleTemporariesIn(const std::string& dir) const {
    // Only called before anything of this run writes in the folder: every
    // temporary found is the remains of a write cut short by a crash or kill.
    int removed = 0;
    std::error_code ec;
    std::filesystem::directory_iterator entries(dir, ec);
    if (ec) {
        common::logWarning("files") << dir << ": cannot list the folder for stale temporaries: " << ec.message();
        return 0;
    }
    for (const auto& entry : entries) {
        const std::string name = entry.path().filename().string();
        // The type is taken from the entry itself, not from what a link points to, so symbolic
        // links and folders with a matching name are left alone. An entry whose status cannot be
        // read is skipped as well.
        if (!common::AtomicFile::isTemporaryName(name) ||
            entry.symlink_status(ec).type() != std::filesystem::file_type::regular)
            continue;
        if (::unlink(entry.path().c_str()) == 0) {
            // Counts files that really went; one that cannot be unlinked is logged and the scan
            // goes on.
            ++removed;
            common::logInfo("files") << entry.path().string() << ": removed, left by an interrupted write";
        } else {
            common::logWarning("files") << entry.path().string()
                                        << ": cannot remove a stale temporary: " << errnoText(errno);
        }
    }
    return removed;
}

bool Files::removeFile(const std::string& path) const {
    std::string target = writablePathFor(path);
    if (target.empty()) return false;
    if (::unlink(target.c_str()) != 0) {
        // A file that was not there is no problem worth logging, though the result is false for it
        // too.
        if (errno != ENOENT) common::logWarning("files") << target << ": cannot remove: " << errnoText(errno);
        return false;
    }
    return true;
}

ValueMap Files::getValueMapFromFile(const std::string& path) const {
    std::string full = fullPathForFilename(path);
    auto data = getDataFromFile(full);
    // getDataFromFile has already logged the reason, so nothing is added here; parse errors are
    // logged below.
    if (!data) return {};
    std::string error;
    auto map = Plist::parseDictionary(reinterpret_cast<const char*>(data->data()), data->size(), error);
    if (!map) {
        common::logWarning("files") << full << ": " << error;
        return {};
    }
    // The dereferenced result is not a plain local, so without the explicit move the whole
    // dictionary would be copied.
    return std::move(*map);
}

} // namespace engine
