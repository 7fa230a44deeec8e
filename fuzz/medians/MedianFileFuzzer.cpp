// The stroke median file on arbitrary bytes: opening it and reading every
// character it indexes either succeeds or says why, never reads outside the
// file, and every character that loads is judged right when written exactly
// along its own medians (whatever odd coordinates or repeated points they hold).
#include "strokes/MedianFile.h"
#include "strokes/StrokeMatcher.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

namespace {

void check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "medians fuzzer: %s\n", what);
        std::abort();
    }
}

// The input as a file the reader can open, in memory.
std::string asFile(const uint8_t* data, size_t size, int& fd) {
    fd = ::memfd_create("medians", MFD_CLOEXEC);
    check(fd >= 0, "memfd_create failed");
    size_t written = 0;
    while (written < size) {
        const ssize_t n = ::write(fd, data + written, size - written);
        check(n > 0, "write to memfd failed");
        written += static_cast<size_t>(n);
    }
    return "/proc/self/fd/" + std::to_string(fd);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    int fd = -1;
    const std::string path = asFile(data, size, fd);
    std::string error;
    const auto file = strokes::MedianFile::open(path, error);
    if (!file) {
        check(!error.empty(), "a refused file without a reason");
        ::close(fd);
        return 0;
    }
    // Code points of the index are the first four bytes of each 8-byte entry after the 12-byte header.
    for (size_t i = 0; i < file->size() && i < 64; ++i) {
        const size_t at = 12 + i * 8;
        const char32_t codePoint = static_cast<char32_t>(data[at] | data[at + 1] << 8 | data[at + 2] << 16 |
                                                         static_cast<uint32_t>(data[at + 3]) << 24);
        const auto medians = file->find(codePoint, error);
        check(medians.has_value() != !error.empty(), "an indexed character neither loads nor fails");
        if (!medians) continue;
        strokes::StrokeMatcher matcher(*medians);
        for (const strokes::Polyline& stroke : *medians) {
            check(!stroke.empty() && stroke.size() <= 255, "a stroke of impossible length");
            check(matcher.addStroke(stroke).verdict == strokes::Verdict::Ok, "a character's own stroke judged wrong");
        }
        check(matcher.stars() == 3, "a character written along its own medians earns less than 3 stars");
    }
    ::close(fd);
    return 0;
}
