// quillora-strings: converts the hand-written UI texts into the package's plist.

#include "common/Log.h"
#include "tools/art/StringsConverter.h"
#include "tools/contentlib/CommandLine.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    // The program name counts in argc, so two arguments make 3; a wrong count exits with 2, a
    // failed run with 1.
    if (argc != 3) {
        std::fprintf(stderr, "usage: quillora-strings STRINGS.json OUT.plist\n");
        return 2;
    }
    std::string error;
    // Conversion runs only after the folder call succeeds; its result replaces error, and an empty
    // string means success.
    if (content::createOutputFolder(argv[2], error)) error = art::StringsConverter::convertFile(argv[1], argv[2]);
    if (!error.empty()) {
        common::logError("quillora-strings") << error;
        return 1;
    }
    return 0;
}
