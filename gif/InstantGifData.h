#pragma once
// The GIF sprite every scene uses: it composes each frame when it becomes
// due and keeps exactly one live texture, under a key of its own, so memory
// stays flat however long the animation loops.

#include "gif/GifBase.h"

#include <cstdint>
#include <memory>
#include <string>

class GIFMovieData;

class InstantGifData : public GifBase {
public:
    /// A playing sprite of the GIF file at path (a full path ending in
    /// ".gif", with "g" and "i" in either case), or null when the name, the
    /// file or its first frame is unusable.
    static std::shared_ptr<InstantGifData> create(const char* path);

    /// Takes the next instance number; use create().
    InstantGifData();
    ~InstantGifData() override;

    using GifBase::init;
    /// Loads the file and shows frame 0; false when it cannot.
    virtual bool init(const char* path);

    /// Advances by ms and shows the new frame when the frame changed.
    void updateGif(uint32_t ms) override;
    /// The sprite's own key: name + "_instant_" + instance number (the index is ignored).
    std::string getGifFrameName(int index) const override;

    /// The number this sprite took from the class-wide counter.
    uint32_t getInstanceNumber() const { return instance_; }
    /// The animation, null when none was loaded.
    const GIFMovieData* getMovie() const { return movie_.get(); }

    /// True when path passes the GIF name test.
    static bool hasGifName(const std::string& path);

private:
    static uint32_t nextInstanceNumber();

    std::unique_ptr<GIFMovieData> movie_;
    uint32_t instance_;
};
