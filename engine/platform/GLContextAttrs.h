#pragma once
// Bit depths and sampling asked of the rendering context before the window exists.

namespace engine {

struct GLContextAttrs {
    int red = 8;
    int green = 8;
    int blue = 8;
    int alpha = 8;
    int depth = 24;
    int stencil = 8;
    int multisamplingCount = 0;
};

} // namespace engine
