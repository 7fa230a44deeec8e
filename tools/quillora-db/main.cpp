/*
 * Passes the arguments after the program name and the standard streams on to DbTool::run, whose
 * result becomes the exit status.
 */
#include "tools/quillora-db/DbTool.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    return DbTool::run(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
