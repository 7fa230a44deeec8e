#pragma once
// The package's stroke medians, "strokes/medians.bin": every character's
// strokes as centre lines in writing order, in the stroke data's 1024 grid.
//
// Layout, little-endian throughout:
//   "QMED"  u32 version (1)  u32 character count
//   count x { u32 code point, u32 record offset }    sorted by code point
//   records: u8 stroke count, then per stroke u8 point count and
//            that many { i16 x, i16 y }
// A character costs one binary search in the index held in memory and one
// read of its record. The strokes' outlines, "strokes/outlines.bin", are kept
// in the same layout: each stroke one closed polygon (its last point joins
// its first), for the printed sheets.

#include "strokes/StrokeGeometry.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace strokes {

/// One character's medians, in writing order.
using CharacterMedians = std::vector<Polyline>;

class MedianFile {
public:
    /// Where the package keeps the file, relative to the package folder.
    static constexpr const char* kPackagePath = "strokes/medians.bin";
    /// Where the package keeps the outlines, in the same layout.
    static constexpr const char* kOutlinePackagePath = "strokes/outlines.bin";

    /// Opens the file and reads its index. On failure returns nothing and
    /// sets `error` to a message naming the file.
    static std::optional<MedianFile> open(const std::string& path, std::string& error);

    MedianFile(MedianFile&& other) noexcept;
    MedianFile& operator=(MedianFile&& other) noexcept;
    MedianFile(const MedianFile&) = delete;
    MedianFile& operator=(const MedianFile&) = delete;
    ~MedianFile();

    /// The medians of one character; nothing when the file has none for it
    /// (`error` stays empty) or its record is damaged (`error` says so).
    std::optional<CharacterMedians> find(char32_t codePoint, std::string& error) const;
    /// Number of characters in the file.
    size_t size() const { return index_.size(); }
    /// Every character of the file, in code point order.
    std::vector<char32_t> codePoints() const;

    /// Writes `characters` in the layout above, replacing `path` atomically.
    /// Fails (with `error`) for a character of no strokes or over 255 strokes
    /// or points, or a coordinate outside the 16-bit range.
    static bool write(const std::string& path, const std::map<char32_t, CharacterMedians>& characters,
                      std::string& error);

private:
    struct IndexEntry {
        uint32_t codePoint;
        uint32_t offset;
    };
    MedianFile(int fd, std::string path, uint64_t fileSize, std::vector<IndexEntry> index);
    bool readRecord(uint32_t offset, uint32_t end, CharacterMedians& out, std::string& error) const;

    int fd_ = -1;
    std::string path_;
    uint64_t fileSize_ = 0;
    std::vector<IndexEntry> index_;
};

} // namespace strokes
