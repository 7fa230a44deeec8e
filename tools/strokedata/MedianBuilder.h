#pragma once

#include <string>
#include <vector>

/// Collects the medians of every character file in the stroke data folder
/// (the characters that get a stroke-order animation) into one median file.
class MedianBuilder {
public:
    /// Runs `quillora-strokedata --data DIR --out FILE`; returns the exit
    /// status (0 done, 1 a data file could not be read or the output written,
    /// 2 bad arguments) and reports every problem on standard error.
    static int run(const std::vector<std::string>& arguments);
};
