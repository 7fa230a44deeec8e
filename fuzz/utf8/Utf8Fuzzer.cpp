// The shared UTF-8 reader on arbitrary bytes: its three views of a text
// (decode, length, characters) agree, and what it accepts is exactly what
// re-encodes to the same bytes, which shuts out overlong forms, surrogates
// and values above U+10FFFF whatever bytes spell them.
#include "common/Utf8.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "utf8 fuzzer: %s\n", what);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::u32string codePoints;
    const bool wellFormed = common::Utf8::decode(text, codePoints);
    const long length = common::Utf8::length(text);
    const auto characters = common::Utf8::characters(text);
    check(wellFormed == (length >= 0), "decode and length disagree");
    if (!wellFormed) {
        check(characters.empty(), "characters of malformed text");
        return 0;
    }
    check(static_cast<size_t>(length) == codePoints.size(), "length is not the count of code points");
    check(characters.size() == codePoints.size(), "characters and code points differ in number");
    std::string encoded;
    size_t position = 0;
    for (size_t i = 0; i < codePoints.size(); ++i) {
        const auto one = common::Utf8::decodeAt(text, position);
        check(one && one->codePoint == codePoints[i], "decodeAt disagrees with decode");
        const std::string bytes = common::Utf8::encode(codePoints[i]);
        check(bytes == characters[i] && bytes.size() == one->length, "a character does not re-encode to itself");
        encoded += bytes;
        position += one->length;
    }
    check(encoded == text, "accepted text does not re-encode to the same bytes");
    return 0;
}
