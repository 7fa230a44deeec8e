/*
 * Passes the arguments after the program name to PrintTool::run() and returns its status.
 */
#include "tools/quillora-print/PrintTool.h"

#include <iostream>

int main(int argc, char** argv) {
    return PrintTool::run(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
