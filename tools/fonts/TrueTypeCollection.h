#pragma once
// Pulls one font out of a TrueType/OpenType collection (.ttc) into a
// standalone font file: the app's scenes open their fonts as single .ttf
// files, and Debian ships several CJK fonts only as collections.

#include <cstdint>
#include <string>

namespace content {

class TrueTypeCollection {
public:
    /// The standalone font for face `index` of the collection in `data`
    /// (a single font is returned unchanged for index 0). Tables are copied
    /// 4-byte aligned and the head table's whole-file checksum is redone.
    /// Throws ContentError naming `file` when the data is not a font or the
    /// face does not exist.
    static std::string extract(const std::string& data, unsigned index, const std::string& file);
    /// Number of faces in data (1 for a single font); throws like extract.
    static unsigned faces(const std::string& data, const std::string& file);
};

} // namespace content
