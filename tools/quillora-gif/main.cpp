// quillora-gif: inspect a GIF or export the frames the player shows.
#include "tools/quillora-gif/GifTool.h"

#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    GifTool tool;
    return tool.run(args);
}
