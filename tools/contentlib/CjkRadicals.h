#pragma once
// CJKRadicals.txt: radical number (as kRSUnicode writes it, "120'" for the
// simplified form) to the character shown as the radical.

#include "tools/contentlib/TextFile.h"

#include <map>
#include <string>

namespace content {

class CjkRadicals {
public:
    /// Parses "number; radical; ideograph" lines. Throws ContentError with
    /// the file and line for a malformed one.
    explicit CjkRadicals(const TextFile& file);

    /// The radical as a character for a kRSUnicode value ("120'.8" -> 纟):
    /// the unified ideograph when the file has one, else the radical symbol.
    /// Empty when the number is unknown.
    std::string radicalFor(const std::string& radicalStroke) const;
    /// Number of radicals read.
    size_t size() const { return radicals_.size(); }

private:
    std::map<std::string, std::string> radicals_;
};

} // namespace content
