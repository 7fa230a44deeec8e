/*
 * Passes the arguments after the program name to StrokesTool, with the packaged medians as
 * default.
 */
#include "tools/quillora-strokes/StrokesTool.h"

#include <iostream>

int main(int argc, char** argv) {
    return StrokesTool::run(std::vector<std::string>(argv + 1, argv + argc), StrokesTool::packagedMedians(), std::cout,
                            std::cerr);
}
