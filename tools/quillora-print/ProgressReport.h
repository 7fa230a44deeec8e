#pragma once
// The weekly report of one child as a one-page A4 PDF: the parent's corner's
// pictures with the child's name and the dates.

#include "tools/quillora-print/PracticePrint.h"

#include <cstdint>
#include <optional>
#include <string>

class ProgressReport {
public:
    struct Request {
        std::string recordsFolder; ///< the child's records, ending in '/'
        std::string childName;     ///< may be empty
        int weeks = 4;
        int64_t today = 0; ///< a day number
    };

    /// Writes the report to `out`, or when `out` is empty to a new file in the
    /// documents folder. The path written, or nothing with `error`.
    static std::optional<std::string> write(const PracticePrint::Sources& sources, const Request& request,
                                            const std::string& out, std::string& error);
};
