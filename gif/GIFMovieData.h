#pragma once
// A GIF animation as a Movie: the whole file is copied into memory and
// decoded once; the timeline picks the frame due, and the compositor paints it
// onto the canvas only when it becomes due, incrementally from the frame drawn last.

#include "gif/Bitmap.h"
#include "gif/FileData.h"
#include "gif/GifCompositor.h"
#include "gif/Movie.h"

#include <gif_lib.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class GIFMovieData : public Movie {
public:
    GIFMovieData() = default;
    ~GIFMovieData() override;

    /// Reads and decodes the GIF file at path; false (see lastError) when it
    /// cannot be read or decoded, or is too large.
    virtual bool init(const char* path);
    /// Decodes a GIF held in memory (the bytes are copied).
    bool initWithData(const uint8_t* bytes, size_t size);

    /// Number of decoded frames (0 before a successful init).
    int imageCount() const;
    /// How long frame index shows, in milliseconds.
    uint32_t frameDelayMs(int index) const;
    /// The frame selected by the current time, -1 before any time was set.
    int currentFrameIndex() const { return currentFrame_; }
    /// The frame the composed bitmap shows, -1 before the first composition.
    int lastDrawnFrameIndex() const { return compositor_.lastDrawnFrame(); }
    /// The end of frame index's delay in the loop, in milliseconds (0 for an
    /// index out of range).
    uint64_t frameEndMs(int index) const;
    /// The frame shown at time ms of the loop (-1 before a successful init).
    int frameAtTime(uint32_t ms) const;
    /// The recorded time at which each stroke shows finished, in stroke
    /// order; empty for a GIF that records none.
    const std::vector<uint32_t>& strokeEndsMs() const { return strokeEnds_; }
    /// Why the last init failed (empty after success).
    const std::string& lastError() const { return error_; }

protected:
    bool onGetInfo(Info* info) override;
    bool onSetTime(uint32_t ms) override;
    bool onGetBitmap(Bitmap* bm) override;

private:
    struct DecoderCloser {
        void operator()(GifFileType* gif) const;
    };

    static int readFromFileData(GifFileType* gif, GifByteType* dst, int len);
    bool fail(std::string why);
    bool decode();
    void indexFrames();

    FileData data_;
    std::unique_ptr<GifFileType, DecoderCloser> gif_;
    std::vector<uint64_t> frameEnds_; // running sum of delays, per frame
    std::vector<uint32_t> strokeEnds_;
    int currentFrame_ = -1;
    GifCompositor compositor_;
    std::string error_;
};
