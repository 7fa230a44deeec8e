/*
 * Hands the arguments after the program name to MedianBuilder.
 */
#include "tools/strokedata/MedianBuilder.h"

int main(int argc, char** argv) {
    return MedianBuilder::run(std::vector<std::string>(argv + 1, argv + argc));
}
