#pragma once
// What a handwriting sheet's file name says: the app names each sheet
// "image_<seconds>_<n>.png", <seconds> the moment it was saved.

#include <cstdint>
#include <optional>
#include <string_view>

namespace common {

class SheetName {
public:
    /// The moment (seconds since the epoch) in a sheet's file name, with or
    /// without its folder; nothing for any other name.
    static std::optional<int64_t> savedAt(std::string_view path);
};

} // namespace common
