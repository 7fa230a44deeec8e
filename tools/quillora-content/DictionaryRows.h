#pragma once
// The built dictionary's rows as the package checks read them.

#include <map>
#include <string>

namespace content {

/// Every WordDictionary row of the dictionary at `path`: word -> content,
/// rows with a null column left out. Throws ContentError naming the file
/// when its table cannot be read.
std::map<std::string, std::string> readDictionaryRows(const std::string& path);

} // namespace content
