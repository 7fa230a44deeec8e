#pragma once
// Writes the dictionary database: table WordDictionary with a primary key
// on Word, built in a temporary file that replaces the target only when
// complete.

#include "tools/dictbuild/DictionaryRow.h"

#include <string>
#include <vector>

namespace content {

class DictionaryWriter {
public:
    /// Writes rows to path (atomically). Throws ContentError naming the file
    /// on any SQLite failure; a failed build leaves the old file untouched.
    static void write(const std::string& path, const std::vector<DictionaryRow>& rows);
};

} // namespace content
