#pragma once
// SHA-256 digests as lower-case hex, for the backup manifest.

#include <string>
#include <string_view>

class Sha256 {
public:
    /// The 64 hex digits of the SHA-256 digest of `bytes`.
    static std::string hex(std::string_view bytes);
};
