// Writes one face of a font collection as a standalone font file:
//   quillora-fontextract IN.ttc|IN.ttf INDEX OUT.ttf

#include "common/Log.h"
#include "common/OutputFile.h"
#include "tools/contentlib/CommandLine.h"
#include "tools/contentlib/TextFile.h"
#include "tools/fonts/TrueTypeCollection.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: quillora-fontextract IN.ttc INDEX OUT.ttf\n");
        return 2;
    }
    try {
        const auto in = content::TextFile::load(argv[1]);
        // stoul throws when the argument does not start with a number; the handler below turns
        // that into exit status 1, while 2 is kept for a wrong argument count.
        const unsigned index = static_cast<unsigned>(std::stoul(argv[2]));
        // The face is complete in memory before the output is touched, so a missing face or a file
        // that is no font leaves OUT.ttf as it was.
        const std::string face = content::TrueTypeCollection::extract(std::string(in.text()), index, argv[1]);
        std::string error;
        if (!content::createOutputFolder(argv[3], error) || !common::OutputFile::writeWhole(argv[3], face, error)) {
            common::logError("quillora-fontextract") << error;
            return 1;
        }
        return 0;
    } catch (const std::exception& e) {
        common::logError("quillora-fontextract") << e.what();
        return 1;
    }
}
