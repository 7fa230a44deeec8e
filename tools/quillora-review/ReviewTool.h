#pragma once
// The quillora-review command line: "due [--data DIR] [--today YYYY-MM-DD]"
// prints today's review session of a data folder as JSON (the cards the
// review scene would ask, in its order); "simulate --answers LIST" prints the
// interval in days after each answer of a new card, each answer given on the
// day the card fell due. Neither changes a record: opening the deck only adds
// its tables when they are missing.

#include <iosfwd>
#include <string>
#include <vector>

class ReviewTool {
public:
    /// Exit statuses.
    static constexpr int kOk = 0;
    static constexpr int kNotFound = 1;
    static constexpr int kUsage = 2;
    /// A database that could not be read.
    static constexpr int kFailed = 3;

    /// Runs the command line (without the program name), printing results to
    /// `out` and messages to `err`; returns the exit status.
    static int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

private:
    static int due(const std::string& topDir, const std::string& dataDir, const std::string& today, std::ostream& out,
                   std::ostream& err);
    static int simulate(const std::string& answers, std::ostream& out, std::ostream& err);
    static void usage(std::ostream& os);
};
