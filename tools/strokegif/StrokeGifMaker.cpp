#include "tools/strokegif/StrokeGifMaker.h"

#include "tools/strokegif/CairoSurface.h"
#include "tools/strokegif/GifEncoder.h"
#include "tools/strokegif/StrokeRenderer.h"
#include "tools/strokegif/StrokeTimeline.h"

#include <cstdio>

namespace strokegif {
namespace {

// Collects the quantised frames for looking at them: one PNG each and a
// contact sheet with all of them at half size.
class FrameDump {
public:
    FrameDump(std::string prefix, int size) : prefix_(std::move(prefix)), size_(size) {}

    bool add(const std::vector<uint8_t>& indices, std::string& error)
    {
        frames_.push_back(indices);
        CairoSurface frame(size_, size_);
        if (!frame.valid()) {
            error = prefix_ + ": cannot create a frame image";
            return false;
        }
        frame.paintIndices(indices, size_, size_, 0, 0, Palette::standard());
        return frame.writePng(prefix_ + "-" + twoDigits(frames_.size() - 1) + ".png", error);
    }

    bool writeSheet(std::string& error)
    {
        constexpr int kColumns = 8;
        const int tile = size_ / 2 + 4;
        const int count = static_cast<int>(frames_.size());
        const int columns = std::min(count, kColumns);
        const int rows = (count + kColumns - 1) / kColumns;
        CairoSurface sheet(columns * tile + 4, rows * tile + 4);
        CairoSurface frame(size_, size_);
        if (!sheet.valid() || !frame.valid()) {
            error = prefix_ + ": cannot create the sheet image";
            return false;
        }
        cairo_t* cr = sheet.context();
        cairo_set_source_rgb(cr, 0.55, 0.55, 0.6);
        cairo_paint(cr);
        for (int i = 0; i < count; ++i) {
            frame.paintIndices(frames_[i], size_, size_, 0, 0, Palette::standard());
            cairo_save(cr);
            cairo_translate(cr, 4 + (i % kColumns) * tile, 4 + (i / kColumns) * tile);
            cairo_scale(cr, 0.5, 0.5);
            cairo_set_source_surface(cr, frame.surface(), 0, 0);
            cairo_paint(cr);
            cairo_restore(cr);
        }
        return sheet.writePng(prefix_ + "-sheet.png", error);
    }

private:
    static std::string twoDigits(size_t n)
    {
        char text[24];
        std::snprintf(text, sizeof text, "%02zu", n);
        return text;
    }

    std::string prefix_;
    int size_;
    std::vector<std::vector<uint8_t>> frames_;
};

} // namespace

bool StrokeGifMaker::make(const StrokeCharacter& character, std::vector<uint8_t>& gif, std::string& error,
                          const std::string& pngPrefix) const
{
    StrokeRenderer renderer(character, size_);
    if (!renderer.valid()) {
        error = "cannot create a " + std::to_string(size_) + " x " + std::to_string(size_) + " canvas";
        return false;
    }
    const std::vector<FrameSpec> frames = StrokeTimeline::plan(character);
    GifEncoder encoder(size_, size_, Palette::standard());
    FrameDump dump(pngPrefix, size_);
    std::vector<uint8_t> indices;
    for (size_t i = 0; i < frames.size(); ++i) {
        const PixelRect area = i == 0 ? PixelRect{0, 0, size_, size_} : renderer.changedArea(frames[i - 1], frames[i]);
        renderer.render(frames[i], area, indices);
        if (!encoder.addFrame(indices, frames[i].delayCentiseconds, error))
            return false;
        if (!pngPrefix.empty() && !dump.add(indices, error))
            return false;
    }
    if (!pngPrefix.empty() && !dump.writeSheet(error))
        return false;
    return encoder.finish(gif, error);
}

} // namespace strokegif
