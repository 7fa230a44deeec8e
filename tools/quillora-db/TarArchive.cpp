/*
 * Writes and reads gzip-compressed tar files through libarchive, whose handles are held by smart
 * pointers so that each return path frees them. Writing goes to the temporary file of an
 * OutputFile, which is committed only after the archive has closed without error. Reading has one
 * loop, forEach: the name, then the header, then repeats and the entry count, then the visitor's
 * admit are checked before the data is read and handed to take. The first refusal ends the loop,
 * so a visitor may already have taken earlier entries of an archive that is refused in the end.
 * read is forEach with a visitor that keeps each entry.
 */
#include "tools/quillora-db/TarArchive.h"

#include "common/OutputFile.h"

#include <archive.h>
#include <archive_entry.h>

#include <ctime>
#include <memory>
#include <set>

namespace {

using WriteHandle = std::unique_ptr<archive, decltype(&archive_write_free)>;
using ReadHandle = std::unique_ptr<archive, decltype(&archive_read_free)>;
using EntryHandle = std::unique_ptr<archive_entry, decltype(&archive_entry_free)>;

std::string archiveError(archive* handle) {
    const char* message = archive_error_string(handle);
    return message != nullptr ? message : "unknown archive error";
}

// Gives all entries the same time and permissions. The size is set before the header is written
// because tar stores it ahead of the data, and a short write counts as a failure.
bool writeEntries(archive* handle, const std::vector<ArchiveEntry>& entries, std::string& error) {
    const time_t now = std::time(nullptr);
    for (const ArchiveEntry& item : entries) {
        const EntryHandle entry(archive_entry_new(), &archive_entry_free);
        archive_entry_set_pathname(entry.get(), item.path.c_str());
        archive_entry_set_filetype(entry.get(), AE_IFREG);
        archive_entry_set_perm(entry.get(), 0644);
        archive_entry_set_size(entry.get(), static_cast<la_int64_t>(item.bytes.size()));
        archive_entry_set_mtime(entry.get(), now, 0);
        if (archive_write_header(handle, entry.get()) != ARCHIVE_OK ||
            archive_write_data(handle, item.bytes.data(), item.bytes.size()) !=
                static_cast<la_ssize_t>(item.bytes.size())) {
            error = item.path + ": " + archiveError(handle);
            return false;
        }
    }
    return true;
}

// The entry's reason to be refused before its data is read; empty when none.
std::string refusedEntryReason(archive_entry* entry, const TarArchive::Limits& limits, uint64_t total) {
    if (archive_entry_hardlink(entry) != nullptr) return "a hard link";
    if (archive_entry_symlink(entry) != nullptr || archive_entry_filetype(entry) == AE_IFLNK) return "a symbolic link";
    if (archive_entry_filetype(entry) != AE_IFREG) return "not a regular file";
    // readData allocates by this number, so an entry without it cannot be bounded and is refused.
    if (!archive_entry_size_is_set(entry) || archive_entry_size(entry) < 0) return "no declared size";
    const auto size = static_cast<uint64_t>(archive_entry_size(entry));
    if (size > limits.entryBytes) return "declares " + std::to_string(size) + " bytes, over the limit";
    // total holds the sizes of the entries already read: with 90 bytes read and a limit of 100, an
    // entry of 20 is refused, one of 10 still fits.
    if (total + size > limits.totalBytes) return "the archive's files together exceed the size limit";
    return {};
}

// Fills bytes with exactly size bytes. libarchive may hand over less than was asked for, hence the
// loop; an end or an error before size is reached makes it false. The caller must have checked
// size against the limits, since the whole buffer is allocated first.
bool readData(archive* handle, uint64_t size, std::string& bytes) {
    bytes.resize(size);
    size_t done = 0;
    while (done < size) {
        const la_ssize_t got = archive_read_data(handle, bytes.data() + done, size - done);
        if (got <= 0) return false;
        done += static_cast<size_t>(got);
    }
    // One more read must report the end of the entry, so data longer than the declared size fails
    // too. For an empty entry this is the only read.
    char extra;
    return archive_read_data(handle, &extra, 1) == 0;
}

} // namespace

std::string TarArchive::unsafePathReason(const std::string& path) {
    if (path.empty()) return "an empty name";
    if (path.front() == '/') return "an absolute path";
    if (path.find('\\') != std::string::npos) return "a backslash in the name";
    for (const char c : path)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return "a control character in the name";
    // Walks the parts between slashes. The loop runs while start <= size, not <, so that a
    // trailing slash is seen: for "a/" the second round starts at 2, finds an empty part and
    // refuses the name. For "a/b" the rounds take "a" and "b", then start is 4 and the loop ends.
    size_t start = 0;
    while (start <= path.size()) {
        const size_t end = std::min(path.find('/', start), path.size());
        const std::string part = path.substr(start, end - start);
        if (part == "..") return "'..' in the path";
        if (part.empty() || part == ".") return "an empty or '.' part in the path";
        start = end + 1;
    }
    return {};
}

bool TarArchive::write(const std::string& target, const std::vector<ArchiveEntry>& entries, std::string& error) {
    // Only ever over a regular file: a backup named /dev/full or a pipe is refused.
    common::OutputFile file(target);
    if (!file.isOpen()) {
        error = file.error();
        return false;
    }
    const std::string& temporary = file.temporaryPath();
    // Declared after file, so the archive handle is freed before the OutputFile goes, on failure
    // as well.
    const WriteHandle handle(archive_write_new(), &archive_write_free);
    bool written = handle && archive_write_add_filter_gzip(handle.get()) == ARCHIVE_OK &&
                   archive_write_set_format_pax_restricted(handle.get()) == ARCHIVE_OK &&
                   archive_write_open_filename(handle.get(), temporary.c_str()) == ARCHIVE_OK;
    if (!written) error = temporary + ": " + archiveError(handle.get());
    written = written && writeEntries(handle.get(), entries, error);
    // Closing writes out what the gzip filter and the tar format still hold, so it can fail on its
    // own. It is called here because the handle's deleter would drop that result, and it must come
    // before commit.
    if (written && archive_write_close(handle.get()) != ARCHIVE_OK) {
        error = temporary + ": " + archiveError(handle.get());
        written = false;
    }
    if (!written) return false;
    if (file.commit()) return true;
    error = file.error();
    return false;
}

std::optional<std::vector<ArchiveEntry>> TarArchive::read(const std::string& path, const Limits& limits,
                                                          std::string& error) {
    std::vector<ArchiveEntry> entries;
    Visitor keep;
    keep.take = [&entries](ArchiveEntry&& entry, std::string&) {
        entries.push_back(std::move(entry));
        return true;
    };
    // On a refusal the entries gathered so far are dropped with the vector; the caller gets all of
    // them or nothing.
    if (!forEach(path, limits, keep, error)) return std::nullopt;
    return entries;
}

bool TarArchive::forEach(const std::string& path, const Limits& limits, const Visitor& visitor, std::string& error) {
    const ReadHandle handle(archive_read_new(), &archive_read_free);
    if (!handle || archive_read_support_filter_gzip(handle.get()) != ARCHIVE_OK ||
        archive_read_support_format_tar(handle.get()) != ARCHIVE_OK ||
        archive_read_open_filename(handle.get(), path.c_str(), 64 * 1024) != ARCHIVE_OK) {
        error = path + ": cannot open the archive: " + archiveError(handle.get());
        return false;
    }
    std::set<std::string> names;
    uint64_t total = 0;
    archive_entry* entry = nullptr;
    int status;
    while ((status = archive_read_next_header(handle.get(), &entry)) == ARCHIVE_OK) {
        const char* rawName = archive_entry_pathname(entry);
        const std::string name = rawName != nullptr ? rawName : "";
        std::string reason = unsafePathReason(name);
        if (reason.empty()) reason = refusedEntryReason(entry, limits, total);
        // The name goes into the set only once its path and header have passed; a failed insert
        // means an earlier entry had the same name.
        if (reason.empty() && !names.insert(name).second) reason = "appears twice";
        // The set already counts this entry, so a limit of 3 lets three through and refuses the
        // fourth.
        if (reason.empty() && names.size() > limits.entries) reason = "one entry too many";
        const auto size = reason.empty() ? static_cast<uint64_t>(archive_entry_size(entry)) : 0;
        // The reason decides, not only the result: an admit that returns false without a reason
        // gets a general one, and one that fills in a reason refuses the entry even if it returns
        // true.
        if (reason.empty() && visitor.admit && !visitor.admit(name, size, reason) && reason.empty())
            reason = "not admitted";
        if (!reason.empty()) {
            error = path + ": entry \"" + name + "\" is refused: " + reason;
            return false;
        }
        ArchiveEntry item{name, {}};
        if (!readData(handle.get(), size, item.bytes)) {
            error = path + ": entry \"" + name + "\" is truncated or damaged: " + archiveError(handle.get());
            return false;
        }
        total += size;
        if (visitor.take && !visitor.take(std::move(item), reason)) {
            error = path + ": " + name + ": " + reason;
            return false;
        }
    }
    // The loop stops at any status but ARCHIVE_OK, warnings included; only a proper end of the
    // archive counts as success.
    if (status != ARCHIVE_EOF) {
        error = path + ": the archive is truncated or damaged: " + archiveError(handle.get());
        return false;
    }
    return true;
}
