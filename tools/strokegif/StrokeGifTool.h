#pragma once

#include "tools/contentlib/StrokeReorders.h"
#include "tools/strokegif/StrokeGifMaker.h"

#include <string>
#include <vector>

namespace strokegif {

/// The `quillora-strokegif` command: renders the stroke-order GIF of every
/// character file in a folder into bihua-style names (four upper-case hex
/// digits of the code point + ".gif").
class StrokeGifTool {
public:
    /// Runs the command; returns the process exit status (0 on success,
    /// 1 on bad input or a failed write, 2 on a usage error).
    int run(const std::vector<std::string>& arguments);

    /// "4E00.gif" for U+4E00; empty for code points outside the BMP.
    static std::string gifName(char32_t codePoint);

private:
    struct Job {
        char32_t codePoint = 0;
        std::string source;
    };

    bool parseArguments(const std::vector<std::string>& arguments);
    bool collectJobs(std::vector<Job>& jobs);
    bool collectChosen(std::vector<Job>& jobs);
    bool renderOne(const Job& job);
    void removeStaleOutputs(const std::vector<Job>& jobs);

    std::string dataDir_;
    std::string outDir_;
    std::string pngDir_;
    std::string onlyChars_;
    content::StrokeReorders reorders_;
    unsigned jobs_ = 0;
    int size_ = StrokeGifMaker::kDefaultSize;
    bool help_ = false;
};

} // namespace strokegif
