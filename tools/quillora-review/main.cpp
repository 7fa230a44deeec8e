/*
 * Passes the arguments after the program name on and returns the status.
 */
#include "tools/quillora-review/ReviewTool.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    return ReviewTool::run(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
