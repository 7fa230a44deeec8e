// `quillora-strokes recognise` on arbitrary writing files, over a small
// median file of its own: each file is refused with a reason (exit 2, nothing
// printed) or ranked, and a ranking is at most 8 characters of the median
// file, best first, each scored from 0 to 1, whatever strokes the file held
// (taps, thousands of points, far-off or repeated coordinates).
#include "strokes/MedianFile.h"
#include "tools/quillora-strokes/StrokesTool.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

namespace {

void check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "recognise fuzzer: %s\n", what);
        std::abort();
    }
}

// The median file's folder, removed when the process ends.
std::string folder;

void removeFolder() {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}

// 一 人 口 and a tap, written once (the writer replaces files by renaming, so
// it needs a real folder).
const std::string& mediansPath() {
    static const std::string path = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "quillora-recognise-fuzzer-XXXXXX").string();
        check(::mkdtemp(pattern.data()) != nullptr, "mkdtemp failed");
        folder = pattern;
        std::atexit(removeFolder);
        const std::string name = folder + "/medians.bin";
        std::string error;
        check(strokes::MedianFile::write(
                  name,
                  {{U'一', {{{100, 440}, {930, 440}}}},
                   {U'人', {{{483, 736}, {72, 95}}, {{474, 477}, {986, 90}}}},
                   {U'口', {{{200, 700}, {200, 100}}, {{200, 700}, {800, 700}, {800, 100}}, {{200, 100}, {800, 100}}}},
                   {U'丶', {{{500, 500}}}}},
                  error),
              "cannot write the median file");
        return name;
    }();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& medians = mediansPath();
    const int fd = ::memfd_create("writing", MFD_CLOEXEC);
    check(fd >= 0, "memfd_create failed");
    for (size_t written = 0; written < size;) {
        const ssize_t n = ::write(fd, data + written, size - written);
        check(n > 0, "write to memfd failed");
        written += static_cast<size_t>(n);
    }
    std::ostringstream out, err;
    const int status =
        StrokesTool::run({"recognise", "/proc/self/fd/" + std::to_string(fd), "--medians", medians}, medians, out, err);
    ::close(fd);
    if (status != 0) {
        check(status == 2, "a writing file refused with a status other than 2");
        check(out.str().empty() && !err.str().empty(), "a refusal printed output or gave no reason");
        return 0;
    }
    const nlohmann::json printed = nlohmann::json::parse(out.str(), nullptr, false);
    check(!printed.is_discarded() && printed.contains("candidates"), "the ranking is not the promised JSON");
    const nlohmann::json& candidates = printed["candidates"];
    check(candidates.is_array() && candidates.size() <= 8, "more than 8 candidates");
    const std::set<std::string> known = {"一", "人", "口", "丶"};
    double previous = 1;
    for (const nlohmann::json& c : candidates) {
        check(known.count(c["char"].get<std::string>()) == 1, "a candidate the median file does not hold");
        const double score = c["score"].get<double>();
        check(score >= 0 && score <= 1 && score <= previous, "a score out of range or out of order");
        previous = score;
    }
    return 0;
}
