/*
 * Keeps one owned byte buffer and a read position that ReadData moves forward; loading and
 * releasing both put it back to zero.
 */
#include "gif/FileData.h"

#include <algorithm>
#include <cstring>
#include <new>

bool FileData::SetData(const uint8_t* bytes, int64_t size) {
    ReleaseData();
    // Zero bytes count as success and leave the object empty; a null pointer with a positive size
    // fails.
    if (size <= 0 || bytes == nullptr) return size == 0;
    if (static_cast<uint64_t>(size) > bytes_.max_size()) return false;
    try {
        bytes_.assign(bytes, bytes + size);
    } catch (const std::bad_alloc&) {
        ReleaseData();
        return false;
    }
    return true;
}

long FileData::ReadData(uint8_t* dst, long len) {
    if (len <= 0 || position_ >= bytes_.size()) return 0;
    const size_t count = std::min(static_cast<size_t>(len), bytes_.size() - position_);
    std::memcpy(dst, bytes_.data() + position_, count);
    position_ += count;
    return static_cast<long>(count);
}

void FileData::ReleaseData() {
    std::vector<uint8_t>().swap(bytes_);
    position_ = 0;
}
