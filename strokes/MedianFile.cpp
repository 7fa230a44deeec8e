/*
 * Stores the strokes of many characters in one binary file and reads them back one character at a
 * time. Writing builds the index and the records in memory side by side, then hands the joined
 * bytes over in a single call. Opening checks the header and loads the whole index, leaving the
 * records on disk; a lookup searches that index and reads one record through the descriptor the
 * object owns. The index must stay strictly ascending by code point, because lookups search it by
 * halves. Failures come back as a message in `error`, with the path put in front.
 */
#include "strokes/MedianFile.h"

#include "common/OutputFile.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace strokes {
namespace {

// Four characters without a terminating zero, so comparing and writing it must state the length.
constexpr char kMagic[4] = {'Q', 'M', 'E', 'D'};
constexpr uint32_t kVersion = 1;
constexpr size_t kHeaderSize = 12;
constexpr size_t kIndexEntrySize = 8;
// A record is never larger than this: 255 strokes of 255 points.
constexpr size_t kLargestRecord = 1 + 255 * (1 + 255 * 4);

// Each byte is widened before its shift: a top byte of 0x80 or more shifted by 24 as a plain int
// would run into the sign bit. Built from bytes, the result does not depend on the machine's byte
// order.
uint32_t readU32(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

// Joined as unsigned first, then reinterpreted to bring back the sign: bytes FE FF give 65534,
// which becomes -2.
int16_t readI16(const unsigned char* p) {
    return static_cast<int16_t>(static_cast<uint16_t>(p[0] | p[1] << 8));
}

void putU32(std::string& out, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

void putI16(std::string& out, int16_t value) {
    const auto bits = static_cast<uint16_t>(value);
    out.push_back(static_cast<char>(bits & 0xFF));
    out.push_back(static_cast<char>(bits >> 8));
}

// Reads exactly `size` bytes at `offset`; false at the end of the file or on an error.
bool readAt(int fd, uint64_t offset, void* buffer, size_t size) {
    auto* bytes = static_cast<unsigned char*>(buffer);
    while (size > 0) {
        // pread takes its own offset and leaves the descriptor's position alone, so lookups share
        // no seek state. It may return fewer bytes than asked for, hence the loop.
        const ssize_t got = ::pread(fd, bytes, size, static_cast<off_t>(offset));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        bytes += got;
        size -= static_cast<size_t>(got);
        offset += static_cast<uint64_t>(got);
    }
    return true;
}

std::string codePointName(char32_t c) {
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(c));
    return name;
}

// Appends one record to `out`. On failure the bytes already appended stay there, so the caller
// must drop the buffer.
bool encodeCharacter(char32_t c, const CharacterMedians& medians, std::string& out, std::string& error) {
    if (medians.empty() || medians.size() > 255) {
        error = codePointName(c) + ": " + std::to_string(medians.size()) + " strokes (1 to 255 can be stored)";
        return false;
    }
    out.push_back(static_cast<char>(medians.size()));
    for (const Polyline& stroke : medians) {
        if (stroke.empty() || stroke.size() > 255) {
            error = codePointName(c) + ": a stroke of " + std::to_string(stroke.size()) +
                    " points (1 to 255 can be stored)";
            return false;
        }
        out.push_back(static_cast<char>(stroke.size()));
        for (const Point& p : stroke) {
            const double x = std::round(p.x);
            const double y = std::round(p.y);
            // Tested after rounding, so 32767.4 is stored as 32767 and 32767.5 is refused. The
            // condition is written as a negated range because a NaN fails every comparison and so
            // lands here too.
            if (!(x >= INT16_MIN && x <= INT16_MAX && y >= INT16_MIN && y <= INT16_MAX)) {
                error = codePointName(c) + ": a point outside the 16-bit grid";
                return false;
            }
            putI16(out, static_cast<int16_t>(x));
            putI16(out, static_cast<int16_t>(y));
        }
    }
    return true;
}

} // namespace

MedianFile::MedianFile(int fd, std::string path, uint64_t fileSize, std::vector<IndexEntry> index)
    : fd_(fd), path_(std::move(path)), fileSize_(fileSize), index_(std::move(index)) {}

// The source is left with -1, so its destructor does not close the descriptor that now belongs to
// this object.
MedianFile::MedianFile(MedianFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), path_(std::move(other.path_)), fileSize_(other.fileSize_),
      index_(std::move(other.index_)) {}

MedianFile& MedianFile::operator=(MedianFile&& other) noexcept {
    // Without this test a self-move would close the descriptor and then keep its number.
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        path_ = std::move(other.path_);
        fileSize_ = other.fileSize_;
        index_ = std::move(other.index_);
    }
    return *this;
}

MedianFile::~MedianFile() {
    if (fd_ >= 0) ::close(fd_);
}

std::optional<MedianFile> MedianFile::open(const std::string& path, std::string& error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = path + ": cannot open: " + std::strerror(errno);
        return std::nullopt;
    }
    // From here the descriptor belongs to `file`, which closes it on every path.
    MedianFile file(fd, path, 0, {});
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        error = path + ": not a regular file";
        return std::nullopt;
    }
    file.fileSize_ = static_cast<uint64_t>(info.st_size);
    unsigned char header[kHeaderSize];
    if (!readAt(fd, 0, header, sizeof header) || std::memcmp(header, kMagic, 4) != 0) {
        error = path + ": not a stroke median file";
        return std::nullopt;
    }
    if (readU32(header + 4) != kVersion) {
        error = path + ": version " + std::to_string(readU32(header + 4)) + " (this program reads 1)";
        return std::nullopt;
    }
    // Held in 64 bits so the size computed below cannot wrap. Comparing it with the file size
    // before allocating keeps a damaged count from asking for gigabytes: 3 entries need at least
    // 12 + 24 = 36 bytes.
    const uint64_t count = readU32(header + 8);
    if (kHeaderSize + count * kIndexEntrySize > file.fileSize_) {
        error = path + ": index runs past the end of the file";
        return std::nullopt;
    }
    std::vector<unsigned char> raw(count * kIndexEntrySize);
    if (!readAt(fd, kHeaderSize, raw.data(), raw.size())) {
        error = path + ": cannot read the index";
        return std::nullopt;
    }
    file.index_.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        const IndexEntry entry{readU32(&raw[i * kIndexEntrySize]), readU32(&raw[i * kIndexEntrySize + 4])};
        // Equal neighbours are refused as well as descending ones, so a code point has at most one
        // record. Record offsets are not checked here but when a record is read.
        if (!file.index_.empty() && entry.codePoint <= file.index_.back().codePoint) {
            error = path + ": index is not sorted at entry " + std::to_string(i + 1);
            return std::nullopt;
        }
        file.index_.push_back(entry);
    }
    return file;
}

std::optional<CharacterMedians> MedianFile::find(char32_t codePoint, std::string& error) const {
    // Cleared first, so an empty result with an empty `error` can only mean the character is not
    // in the index.
    error.clear();
    const auto entry = std::lower_bound(index_.begin(), index_.end(), codePoint,
                                        [](const IndexEntry& e, char32_t c) { return e.codePoint < c; });
    if (entry == index_.end() || entry->codePoint != codePoint) return std::nullopt;
    // The index holds no record lengths: a record is taken to end where the next entry's begins,
    // or at the end of the file for the last one. The cap on the next line limits how much is read
    // when that gap is larger than any record can be.
    const uint64_t next = entry + 1 != index_.end() ? (entry + 1)->offset : fileSize_;
    const uint32_t end = static_cast<uint32_t>(std::min<uint64_t>({next, fileSize_, entry->offset + kLargestRecord}));
    CharacterMedians medians;
    if (!readRecord(entry->offset, end, medians, error)) {
        error = path_ + ": " + codePointName(codePoint) + ": " + error;
        return std::nullopt;
    }
    return medians;
}

std::vector<char32_t> MedianFile::codePoints() const {
    std::vector<char32_t> out;
    out.reserve(index_.size());
    for (const IndexEntry& entry : index_) out.push_back(entry.codePoint);
    return out;
}

// Parses the bytes from `offset` up to `end`. Bytes left over after the last stroke are ignored,
// and on failure `out` may hold the strokes parsed so far, which `find` discards.
bool MedianFile::readRecord(uint32_t offset, uint32_t end, CharacterMedians& out, std::string& error) const {
    if (end <= offset) {
        error = "record lies outside the file";
        return false;
    }
    std::vector<unsigned char> bytes(end - offset);
    if (!readAt(fd_, offset, bytes.data(), bytes.size())) {
        error = "cannot read the record";
        return false;
    }
    size_t at = 0;
    const size_t strokeCount = bytes[at++];
    if (strokeCount == 0) {
        error = "record has no strokes";
        return false;
    }
    out.reserve(strokeCount);
    for (size_t s = 0; s < strokeCount; ++s) {
        // The order matters: the count byte must exist before it is read, and its points must fit
        // before they are. A stroke of 3 points needs 1 + 3 * 4 = 13 bytes.
        if (at >= bytes.size() || bytes[at] == 0 || at + 1 + bytes[at] * 4u > bytes.size()) {
            error = "stroke " + std::to_string(s + 1) + " is cut short";
            return false;
        }
        const size_t points = bytes[at++];
        Polyline stroke;
        stroke.reserve(points);
        for (size_t p = 0; p < points; ++p, at += 4)
            stroke.push_back({static_cast<double>(readI16(&bytes[at])), static_cast<double>(readI16(&bytes[at + 2]))});
        out.push_back(std::move(stroke));
    }
    return true;
}

// The map iterates in ascending code point order, which gives the sorted index that `open` insists
// on. Nothing is written until every character has been encoded.
bool MedianFile::write(const std::string& path, const std::map<char32_t, CharacterMedians>& characters,
                       std::string& error) {
    std::string index;
    std::string records;
    // Offsets count from the start of the file. With two characters the records start at 12 + 2 *
    // 8 = 28; if the first is one stroke of 2 points, it takes 1 + 1 + 8 = 10 bytes and the second
    // starts at 38.
    const uint64_t recordsStart = kHeaderSize + characters.size() * kIndexEntrySize;
    for (const auto& [codePoint, medians] : characters) {
        const uint64_t offset = recordsStart + records.size();
        if (offset > UINT32_MAX) {
            error = path + ": more stroke data than a 32-bit offset reaches";
            return false;
        }
        putU32(index, static_cast<uint32_t>(codePoint));
        putU32(index, static_cast<uint32_t>(offset));
        if (!encodeCharacter(codePoint, medians, records, error)) {
            error = path + ": " + error;
            return false;
        }
    }
    std::string bytes(kMagic, sizeof kMagic);
    putU32(bytes, kVersion);
    putU32(bytes, static_cast<uint32_t>(characters.size()));
    bytes += index;
    bytes += records;
    return common::OutputFile::writeWhole(path, bytes, error);
}

} // namespace strokes
