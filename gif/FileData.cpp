#include "gif/FileData.h"

#include <cstdlib>
#include <cstring>

FileData::~FileData() { ReleaseData(); }

bool FileData::SetData(const uint8_t* bytes, int64_t size) {
    ReleaseData();
    if (size <= 0 || bytes == nullptr)
        return size == 0;
    if (static_cast<uint64_t>(size) > SIZE_MAX)
        return false;
    bytes_ = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(size)));
    if (bytes_ == nullptr)
        return false;
    std::memcpy(bytes_, bytes, static_cast<size_t>(size));
    size_ = size;
    return true;
}

long FileData::ReadData(uint8_t* dst, long len) {
    if (len <= 0 || position_ >= size_)
        return 0;
    const int64_t left = size_ - position_;
    const int64_t count = len < left ? len : left;
    std::memcpy(dst, bytes_ + position_, static_cast<size_t>(count));
    position_ += count;
    return static_cast<long>(count);
}

void FileData::ReleaseData() {
    std::free(bytes_);
    bytes_ = nullptr;
    size_ = 0;
    position_ = 0;
}
