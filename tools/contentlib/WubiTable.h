#pragma once
// Wubi-86 codes of single characters from an input-method table database
// (SQLite, table "phrases" with the key sequence and the phrase).

#include <string>
#include <unordered_map>

namespace content {

class WubiTable {
public:
    /// Reads the full (longest) code of every single-character phrase; among
    /// codes of equal length the most frequent wins. Throws ContentError when
    /// the database cannot be opened or has no such table.
    explicit WubiTable(const std::string& path);

    /// The upper-case code, empty when the character has none.
    std::string codeFor(const std::string& character) const;
    /// Number of characters with a code.
    size_t size() const { return codes_.size(); }

private:
    struct Code {
        std::string keys;
        long long freq = 0;
    };
    std::unordered_map<std::string, Code> codes_;
};

} // namespace content
