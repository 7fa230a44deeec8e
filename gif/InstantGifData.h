#pragma once
// The GIF sprite every scene uses: it composes each frame when it becomes
// due and keeps exactly one live texture, under a key of its own, so memory
// stays flat however long the animation loops. The child can pause it, slow
// it down or speed it up, and step through it stroke by stroke (frame by
// frame for a GIF that records no strokes).

#include "engine/platform/PlaybackSource.h"
#include "gif/GifBase.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class GIFMovieData;

class InstantGifData : public GifBase, public engine::PlaybackSource {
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

    /// Speeds the child can choose, in percent of the recorded timing.
    static constexpr int kSlowSpeed = 50;
    static constexpr int kNormalSpeed = 100;
    static constexpr int kFastSpeed = 200;

    /// Advances by ms scaled by the speed (nothing while paused) and shows
    /// the new frame when the frame changed.
    void updateGif(uint32_t ms) override;

    /// Stops or restarts the animation where it stands.
    void setPlaying(bool playing);
    /// True unless paused.
    bool isPlaying() const { return playing_; }
    /// Pauses a playing animation, resumes a paused one.
    void togglePlaying() { setPlaying(!playing_); }
    /// Plays at percent of the recorded speed, kept within 25..400.
    void setSpeedPercent(int percent);
    int getSpeedPercent() const { return speedPercent_; }

    /// Strokes the GIF records (0 when it records none).
    int strokeCount() const;
    /// Strokes finished in the frame shown.
    int strokesFinished() const;
    /// Pauses on the frame where stroke k (1-based, clamped to 1..count) is
    /// finished; k 0 shows the empty first frame. Nothing without strokes.
    void showStrokeEnd(int k);
    /// Pauses one stroke further (one frame without strokes); stays on the
    /// finished character.
    void nextStroke();
    /// Pauses one stroke back: on the end of the last finished stroke, or of
    /// the one before when it already shows exactly that (one frame back
    /// without strokes).
    void previousStroke();

    engine::PlaybackState inspectPlayback() const override;
    /// The sprite's own key: name + "_instant_" + instance number (the index is ignored).
    std::string getGifFrameName(int index) const override;

    /// The number this sprite took from the class-wide counter.
    uint32_t getInstanceNumber() const { return instance_; }
    /// The animation, null when none was loaded.
    const GIFMovieData* getMovie() const { return movie_.get(); }

    /// True when path passes the GIF name test.
    static bool hasGifName(const std::string& path);

private:
    /// Takes frames while playing, none while paused.
    void followPlaying();
    static uint32_t nextInstanceNumber();
    int shownFrame() const;
    void seek(uint32_t ms);
    void stepFrames(int delta);

    std::unique_ptr<GIFMovieData> movie_;
    uint32_t instance_;
    bool playing_ = true;
    int speedPercent_ = kNormalSpeed;
    uint32_t scaledRemainder_ = 0;     // hundredths of a millisecond carried over
    std::vector<int> strokeEndFrames_; // the frame shown at each stroke's end
};
