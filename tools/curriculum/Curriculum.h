#pragma once
// The textbook catalogue as the generator builds it: books with a recognise
// table and a write table of lessons, and the flat key form the app reads.

#include "tools/contentlib/FlatPlist.h"

#include <string>
#include <vector>

namespace content {

struct CataloguePosition {
    std::string character;
    std::string reading; ///< tone marks
    std::string radical;
    int strokes = 0;
    std::string words; ///< joined with the rules' separator
};

struct CatalogueLesson {
    std::string title;
    std::string theme; ///< the children's vocabulary theme most of its characters come from, may be empty
    std::vector<CataloguePosition> characters;
};

struct CatalogueBook {
    std::vector<CatalogueLesson> recognise; ///< "szb"
    std::vector<CatalogueLesson> write;     ///< "xzb"
};

class Curriculum {
public:
    /// The flat keys of the catalogue ("b1_szb_catalog_num", "b1_szb_cn_3_12", ...).
    static FlatPlist toPlist(const std::vector<CatalogueBook>& books);
};

} // namespace content
