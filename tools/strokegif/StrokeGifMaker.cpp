/*
 * Runs the whole pipeline for one character: plan the frames, render each into palette indices,
 * and feed them to the encoder and, if asked, the PNG dump. One index buffer lives through the
 * loop and holds the full current picture, while the renderer refreshes just the part that differs
 * from the frame before. The first failure ends the run with `error` set.
 */
#include "tools/strokegif/StrokeGifMaker.h"

#include "tools/strokegif/FrameDump.h"
#include "tools/strokegif/GifEncoder.h"
#include "tools/strokegif/StrokeRenderer.h"
#include "tools/strokegif/StrokeTimeline.h"

namespace strokegif {

bool StrokeGifMaker::make(const StrokeCharacter& character, std::vector<uint8_t>& gif, std::string& error,
                          const std::string& pngPrefix) const {
    StrokeRenderer renderer(character, size_);
    if (!renderer.valid()) {
        error = "cannot create a " + std::to_string(size_) + " x " + std::to_string(size_) + " canvas";
        return false;
    }
    const std::vector<PlannedFrame> frames = StrokeTimeline::plan(character);
    GifEncoder encoder(size_, size_, Palette::standard());
    encoder.setStrokeEnds(StrokeTimeline::strokeEndsMs(frames, static_cast<int>(character.strokes().size())));
    FrameDump dump(pngPrefix, size_);
    std::vector<uint8_t> indices;
    for (size_t i = 0; i < frames.size(); ++i) {
        // The first frame must cover the whole canvas, because later frames keep whatever
        // `indices` already holds outside their area.
        const PixelRect area = i == 0 ? PixelRect{0, 0, size_, size_} : renderer.changedArea(frames[i - 1], frames[i]);
        renderer.render(frames[i], area, indices);
        if (!encoder.addFrame(indices, frames[i].delayCentiseconds, error)) return false;
        if (!pngPrefix.empty() && !dump.add(indices, error)) return false;
    }
    if (!pngPrefix.empty() && !dump.writeSheet(error)) return false;
    return encoder.finish(gif, error);
}

} // namespace strokegif
