#pragma once
// Frame composition for a decoded GIF: paints frames onto a canvas of the
// logical screen size, incrementally from the frame drawn last, applying each
// frame's transparency, colour map and disposal method. It reads giflib's
// decoded record and never decodes.

#include "gif/Bitmap.h"

#include <gif_lib.h>

class GifCompositor {
public:
    /// Called once the GIF is decoded: sizes the work from its frames (the
    /// backup canvas is kept only when some frame restores to previous).
    void reset(const GifFileType& gif);
    /// Makes `canvas` show frame `frame` of `gif` (clamped to the last one);
    /// false when there is nothing to compose (no frames, an empty logical
    /// screen) or the canvas memory cannot be obtained.
    bool compose(const GifFileType& gif, int frame, Bitmap* canvas);
    /// The frame the canvas shows, -1 before the first composition.
    int lastDrawnFrame() const { return lastDrawnFrame_; }

private:
    bool prepareCanvas(Bitmap* canvas, int screenWidth, int screenHeight);
    static Rgba backgroundColour(const GifFileType& gif);
    void disposeBefore(const GifFileType& gif, int next, Bitmap* canvas);
    static void fillRect(Bitmap* canvas, const GifImageDesc& rect, uint32_t colour);
    static void drawFrame(const GifFileType& gif, const SavedImage& frame, Bitmap* canvas);

    int lastDrawnFrame_ = -1;
    Bitmap backup_; // allocated only when some frame restores to previous
    bool usesRestoreToPrevious_ = false;
    Rgba paintColour_{}; // per movie, so one GIF never tints another
};
