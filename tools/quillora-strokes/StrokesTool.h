#pragma once

#include <iosfwd>
#include <string>
#include <vector>

/// The `quillora-strokes` command line:
///   quillora-strokes grade FILE.json [--medians FILE]
///   quillora-strokes medians CHAR [--medians FILE]
///   quillora-strokes recognise FILE.json [--medians FILE]
/// Exit status: 0 done, 1 a character the stroke data does not know,
/// 2 a bad input file or bad arguments, 3 the median file cannot be read.
class StrokesTool {
public:
    /// Runs one command; `defaultMedians` is used without --medians.
    static int run(const std::vector<std::string>& args, const std::string& defaultMedians, std::ostream& out,
                   std::ostream& err);
    /// The median file of the package the app would use (common/PackageFolder).
    static std::string packagedMedians();
};
