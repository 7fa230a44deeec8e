// quillora-art: renders one SVG template with parameters into a package PNG,
// or, for an OUT ending in ".svg", writes the expanded template itself (the
// scalable form of the desktop icon).

#include "common/Log.h"
#include "common/OutputFile.h"
#include "tools/art/SvgRenderer.h"
#include "tools/art/SvgTemplate.h"
#include "tools/contentlib/CommandLine.h"

#include <cstdio>
#include <map>
#include <string>

namespace {

// Turns the success flag and error argument into the convention renderToPng uses, where an empty
// string means success, so main can handle both outputs alike.
std::string writeText(const std::string& text, const std::string& path) {
    std::string error;
    return common::OutputFile::writeWhole(path, text, error) ? std::string() : error;
}

} // namespace

// Exits with 2 for bad arguments, 1 when expanding or writing fails, and 0 on success.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: quillora-art TEMPLATE.svg OUT.png|OUT.svg [NAME=VALUE ...]\n");
        return 2;
    }
    std::map<std::string, std::string> parameters;
    for (int i = 3; i < argc; ++i) {
        const std::string argument = argv[i];
        // Splits at the first equals sign, so label=a=b gives the value a=b and label= gives an
        // empty one, while =x has no name and is refused. If a name is repeated, the last value
        // wins.
        const size_t equals = argument.find('=');
        if (equals == std::string::npos || equals == 0) {
            common::logError("quillora-art") << argv[1] << ": parameter \"" << argv[i] << "\" is not NAME=VALUE";
            return 2;
        }
        parameters[argument.substr(0, equals)] = argument.substr(equals + 1);
    }
    const art::ExpandedTemplate expanded = art::SvgTemplate::expandFile(argv[1], parameters);
    if (!expanded.ok) {
        common::logError("quillora-art") << expanded.error;
        return 1;
    }
    std::string error;
    // If the folder cannot be created, error is already filled and the shared check below reports
    // it.
    if (content::createOutputFolder(argv[2], error)) {
        const std::string out = argv[2];
        // The length test keeps out.size() - 4 from wrapping on shorter names.
        if (out.size() > 4 && out.compare(out.size() - 4, 4, ".svg") == 0)
            error = writeText(expanded.svg, out);
        else
            error = art::SvgRenderer::renderToPng(expanded.svg, argv[1], argv[2]);
    }
    if (!error.empty()) {
        common::logError("quillora-art") << error;
        return 1;
    }
    return 0;
}
