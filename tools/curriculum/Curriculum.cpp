/*
 * Flattens the nested catalogue into single-level keys. toPlist walks the books and has addTable
 * write the recognise and write tables under separate prefixes; the counts are stored beside the
 * entries, so a reader can loop without probing for keys.
 */
#include "tools/curriculum/Curriculum.h"

namespace content {
namespace {

void addTable(FlatPlist& plist, const std::string& prefix, const std::vector<CatalogueLesson>& lessons) {
    plist.setInteger(prefix + "_catalog_num", static_cast<long long>(lessons.size()));
    for (size_t c = 0; c < lessons.size(); ++c) {
        // Indexes count from 0 here but from 1 in the keys: the fifth character of the first write
        // lesson in the second book has its reading under "b2_xzb_py_1_5".
        const std::string lesson = std::to_string(c + 1);
        const CatalogueLesson& l = lessons[c];
        plist.setInteger(prefix + "_catalog_" + lesson + "_num", static_cast<long long>(l.characters.size()));
        plist.setText(prefix + "_catalog_" + lesson + "_name", l.title);
        for (size_t f = 0; f < l.characters.size(); ++f) {
            const std::string at = lesson + "_" + std::to_string(f + 1);
            const CataloguePosition& p = l.characters[f];
            plist.setText(prefix + "_cn_" + at, p.character);
            plist.setText(prefix + "_py_" + at, p.reading);
            plist.setText(prefix + "_bs_" + at, p.radical);
            // The stroke count is written as text, unlike the counts above, which are integers.
            plist.setText(prefix + "_bh_" + at, std::to_string(p.strokes));
            plist.setText(prefix + "_ci_" + at, p.words);
        }
    }
}

} // namespace

FlatPlist Curriculum::toPlist(const std::vector<CatalogueBook>& books) {
    FlatPlist plist;
    for (size_t b = 0; b < books.size(); ++b) {
        const std::string book = "b" + std::to_string(b + 1);
        addTable(plist, book + "_szb", books[b].recognise);
        addTable(plist, book + "_xzb", books[b].write);
    }
    return plist;
}

} // namespace content
