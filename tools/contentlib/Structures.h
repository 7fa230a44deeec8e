#pragma once
// How a character is put together (独体, 左右, 上下, 半包围, 全包围, 品字,
// 上中下, 左中右结构), from the cnchar-radical data set (npm, MIT), which
// lists for each radical the characters under it with their structure.

#include "tools/contentlib/TextFile.h"

#include <map>
#include <string>

namespace content {

class Structures {
public:
    /// Reads the bundled module (cnchar.radical.min.js). Throws ContentError
    /// naming the file when its tables are missing or malformed.
    static Structures parse(const TextFile& bundle);
    Structures() = default;

    /// "左右结构" and so on; empty when the data set does not know the character.
    std::string of(const std::string& character) const;
    /// The radical the data set files the character under, empty when unknown.
    std::string radicalOf(const std::string& character) const;
    size_t size() const { return structure_.size(); }

private:
    std::map<std::string, std::string> structure_;
    std::map<std::string, std::string> radical_;
};

} // namespace content
