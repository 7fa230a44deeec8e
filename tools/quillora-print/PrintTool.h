#pragma once
// The quillora-print command line:
//   lesson --book B --table szb|xzb --lesson C [--out FILE.pdf]
//   record ID [--module textbook|search] [--out FILE.pdf]
//   report [--profile NAME] [--weeks N] [--today YYYY-MM-DD] [--name NAME] [--out FILE.pdf]
//     (a child's weekly report; without --profile the first child's; --name
//     is the name its heading shows, by default the profile's)
//   characters TEXT [--title TITLE] [--out FILE.pdf] (a practice sheet of exactly those characters)
// with [--package DIR] [--data DIR] for where the content and the records are.

#include <iosfwd>
#include <string>
#include <vector>

class PrintTool {
public:
    static constexpr int kOk = 0;
    static constexpr int kFailed = 1;
    static constexpr int kUsage = 2;

    /// Runs the command line (without the program name); prints the written
    /// file's path to `out`, messages to `err`; returns the exit status.
    static int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
};
