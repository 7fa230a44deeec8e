// quillora-art: renders one SVG template with parameters into a package PNG.

#include "tools/art/SvgRenderer.h"
#include "tools/art/SvgTemplate.h"
#include "tools/contentlib/CommandLine.h"

#include <cstdio>
#include <map>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: quillora-art TEMPLATE.svg OUT.png [NAME=VALUE ...]\n");
        return 2;
    }
    std::map<std::string, std::string> parameters;
    for (int i = 3; i < argc; ++i) {
        const std::string argument = argv[i];
        const size_t equals = argument.find('=');
        if (equals == std::string::npos || equals == 0) {
            std::fprintf(stderr, "quillora-art: %s: parameter \"%s\" is not NAME=VALUE\n", argv[1], argv[i]);
            return 2;
        }
        parameters[argument.substr(0, equals)] = argument.substr(equals + 1);
    }
    const art::ExpandedTemplate expanded = art::SvgTemplate::expandFile(argv[1], parameters);
    if (!expanded.ok) {
        std::fprintf(stderr, "quillora-art: %s\n", expanded.error.c_str());
        return 1;
    }
    std::string error;
    if (content::createOutputFolder(argv[2], error)) error = art::SvgRenderer::renderToPng(expanded.svg, argv[1], argv[2]);
    if (!error.empty()) {
        std::fprintf(stderr, "quillora-art: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
