// The recogniser's index file on arbitrary bytes: reading it either succeeds
// or says why (or finds it built from other files), never reads outside the
// file, and an index that loads ranks a writing without reading outside its
// points. The seeds carry the stamp used here.
#include "strokes/CharacterRecogniser.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

namespace {

constexpr uint64_t kStamp = 0x0123456789abcdefull;

void check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "recogniser index fuzzer: %s\n", what);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const int fd = ::memfd_create("index", MFD_CLOEXEC);
    check(fd >= 0, "memfd_create failed");
    for (size_t written = 0; written < size;) {
        const ssize_t n = ::write(fd, data + written, size - written);
        check(n > 0, "write to memfd failed");
        written += static_cast<size_t>(n);
    }
    std::string error;
    const auto recogniser = strokes::CharacterRecogniser::load("/proc/self/fd/" + std::to_string(fd), kStamp, error);
    if (recogniser) {
        check(error.empty(), "a loaded index with an error");
        const std::vector<strokes::Polyline> writing = {{{150, 450}, {874, 450}}, {{512, 850}, {512, -50}}};
        check(recogniser->rank(writing).size() <= strokes::CharacterRecogniser::kDefaultLimit, "too many candidates");
    }
    ::close(fd);
    return 0;
}
