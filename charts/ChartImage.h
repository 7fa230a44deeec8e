#pragma once
// Charts drawn into pixels for a texture: a cairo image surface whose
// premultiplied BGRA words are turned into the plain RGBA rows an engine
// image takes.

#include <functional>
#include <vector>

typedef struct _cairo cairo_t;

namespace charts {

class ChartImage {
public:
    /// The largest side drawn; a bigger window still gets a sharp chart of
    /// its own size up to this.
    static constexpr int kLargestSide = 4096;

    /// `width` x `height` RGBA pixels, rows top to bottom, transparent where
    /// `draw` drew nothing; empty for a size outside 1 to kLargestSide or when
    /// cairo fails.
    static std::vector<unsigned char> render(int width, int height, const std::function<void(cairo_t*)>& draw);
};

} // namespace charts
