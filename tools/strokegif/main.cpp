/*
 * Runs the tool on the arguments after the program name and returns its result as the exit status.
 */
#include "tools/strokegif/StrokeGifTool.h"

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    return strokegif::StrokeGifTool().run(arguments);
}
