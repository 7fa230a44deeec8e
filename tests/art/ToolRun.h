#pragma once
// Runs one of the content tools as a child process, as the build does, and
// captures what it reports.

#include <string>
#include <vector>

struct ToolOutcome {
    int exitStatus = -1;
    std::string errorOutput;
};

class ToolRun {
public:
    /// Runs `program` with `arguments` (no shell); stderr is captured.
    static ToolOutcome run(const std::string& program, const std::vector<std::string>& arguments);
};
