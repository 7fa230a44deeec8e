#pragma once
// An owned in-memory copy of a whole file with a read position, handed to the
// GIF decoder as the source it pulls bytes from.

#include <cstddef>
#include <cstdint>
#include <vector>

class FileData {
public:
    FileData() = default;
    FileData(const FileData&) = delete;
    FileData& operator=(const FileData&) = delete;

    /// Copies size bytes into a fresh buffer and rewinds. False when the
    /// memory cannot be obtained (the object is then empty).
    bool SetData(const uint8_t* bytes, int64_t size);
    /// Copies up to len bytes from the read position into dst and advances;
    /// returns the count, 0 when nothing is left or len <= 0.
    long ReadData(uint8_t* dst, long len);
    /// Frees the buffer and zeroes size and position.
    void ReleaseData();

    /// The buffer (null when empty).
    const uint8_t* data() const { return bytes_.empty() ? nullptr : bytes_.data(); }
    /// Number of bytes held.
    int64_t size() const { return static_cast<int64_t>(bytes_.size()); }
    /// Current read position.
    int64_t position() const { return static_cast<int64_t>(position_); }

private:
    std::vector<uint8_t> bytes_;
    size_t position_ = 0;
};
