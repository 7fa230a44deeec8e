#pragma once
// The characters a child most likely means when two fit a drawing equally
// well, best first: those of the catalogue in book order (each book's
// recognise table, then its write table), then the first level of the 2013
// common-character standard in its own order.

#include "tools/contentlib/FlatPlist.h"
#include "tools/contentlib/Unihan.h"

#include <string>
#include <vector>

namespace content {

class PreferredList {
public:
    /// Characters numbered up to this in the standard form its first level.
    static constexpr int kFirstLevel = 3500;

    /// The catalogue's characters in book order, each once. Throws ContentError
    /// naming `cataloguePath` for a position whose text is not one character.
    static std::vector<std::string> catalogueCharacters(const FlatPlist& catalogue, const std::string& cataloguePath);
    /// The list, each character once. Throws ContentError naming `cataloguePath`
    /// for a catalogue position whose text is not one character.
    static std::vector<std::string> build(const FlatPlist& catalogue, const std::string& cataloguePath,
                                          const Unihan& unihan);
    /// One character a line.
    static std::string text(const std::vector<std::string>& characters);
};

} // namespace content
