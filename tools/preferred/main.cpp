// Writes the recogniser's preferred list:
//   quillora-preferred --catalogue books.plist --unihan DIR --out strokes/preferred.txt
// DIR holds Debian's Unihan_OtherMappings.txt.bz2 (the standard's numbering).

#include "common/Log.h"
#include "common/OutputFile.h"
#include "tools/contentlib/CommandLine.h"
#include "tools/contentlib/TextFile.h"
#include "tools/preferred/PreferredList.h"

#include <cstdio>
#include <stdexcept>

// Returns 0 once the list is written and 1 for a failure that throws, with the reason logged.
int main(int argc, char** argv) {
    try {
        const content::CommandLine args(argc, argv);
        const std::string cataloguePath = args.required("catalogue");
        const std::string out = args.output("out");
        const auto catalogue = content::FlatPlist::load(cataloguePath, "dict");
        content::Unihan unihan;
        unihan.addFile(content::TextFile::load(args.required("unihan") + "/Unihan_OtherMappings.txt.bz2"));
        const std::vector<std::string> list = content::PreferredList::build(catalogue, cataloguePath, unihan);
        // A complete numbering gives 3500 distinct characters by itself, and the catalogue can
        // only add to them. A catalogue of 3000 characters without the numbering would stop here
        // with 3000. The test comes before the write, so a short list does not replace an earlier
        // good one.
        if (list.size() < content::PreferredList::kFirstLevel)
            throw std::runtime_error("only " + std::to_string(list.size()) +
                                     " characters: the catalogue or the standard's numbering is missing");
        std::string error;
        // writeWhole reports failure by its result and fills error; throwing it sends the message
        // through the same handler as the other failures.
        if (!common::OutputFile::writeWhole(out, content::PreferredList::text(list), error))
            throw std::runtime_error(error);
        std::printf("[preferred] %zu characters into %s\n", list.size(), out.c_str());
        return 0;
    } catch (const std::exception& e) {
        common::logError("quillora-preferred") << e.what();
        return 1;
    }
}
