// Recognising arbitrary writing files, over a small median file of its own:
// each file is refused with a reason or ranked, and a ranking is at most 8
// characters of the median file, best first, each scored from 0 to 1,
// whatever strokes the file held (taps, thousands of points, far-off or
// repeated coordinates).
#include "strokes/CharacterRecogniser.h"
#include "strokes/MedianFile.h"
#include "strokes/WritingFile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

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

const strokes::CharacterRecogniser& recogniser() {
    static const strokes::CharacterRecogniser opened = [] {
        std::string error;
        auto r = strokes::CharacterRecogniser::open(mediansPath(), folder + "/no-preferred-list.txt", error);
        check(r.has_value(), "cannot open the recogniser");
        return std::move(*r);
    }();
    return opened;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string problem;
    const auto writing =
        strokes::WritingFile::parse(std::string_view(reinterpret_cast<const char*>(data), size), false, problem);
    if (!writing) {
        check(!problem.empty(), "a writing file refused without a reason");
        return 0;
    }
    const std::vector<strokes::Candidate> candidates = recogniser().rank(writing->strokes);
    check(candidates.size() <= 8, "more than 8 candidates");
    const std::set<char32_t> known = {U'一', U'人', U'口', U'丶'};
    double previous = 1;
    for (const strokes::Candidate& c : candidates) {
        check(known.count(c.codePoint) == 1, "a candidate the median file does not hold");
        check(c.score >= 0 && c.score <= 1 && c.score <= previous, "a score out of range or out of order");
        previous = c.score;
    }
    return 0;
}
