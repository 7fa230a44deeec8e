#pragma once
// An abstract animation time base: a looping timeline of frames whose
// composed picture is produced lazily, only when a time change selected
// another frame and the picture is actually asked for.

#include "gif/Bitmap.h"

#include <cstdint>

class Movie {
public:
    struct Info {
        uint32_t duration = 0; ///< milliseconds
        int32_t width = 0;
        int32_t height = 0;
        bool isOpaque = false;
    };

    /// Marks "not asked for yet" in the info duration and "never set" in the time.
    static constexpr uint32_t kUnknown = 0xFFFFFFFFu;

    virtual ~Movie() = default;
    Movie(const Movie&) = delete;
    Movie& operator=(const Movie&) = delete;

    /// Total length of one loop in milliseconds (0 when unknown or empty).
    uint32_t duration();
    /// Logical canvas width.
    int32_t width();
    /// Logical canvas height.
    int32_t height();
    /// Whether every frame covers the canvas opaquely.
    bool isOpaque();
    /// Asks the implementation for its info once; a failure leaves all zeros.
    void ensureInfo();

    /// Moves to time ms (wrapped into the loop); true when another frame is due.
    bool setTime(uint32_t ms);
    /// Advances the time by ms (wrapping in 32 bits, then into the loop); true
    /// when another frame is due.
    bool appendTime(uint32_t ms);
    /// The current time, kUnknown before any time was set.
    uint32_t getTime() const { return currentTime_; }
    /// The picture for the current time (frame 0 when no time was set yet),
    /// composed only if the frame changed since the last call; null when it
    /// cannot be composed.
    Bitmap* bitmap();

protected:
    Movie() = default;

    /// Fills in the info; false when the movie has nothing to describe.
    virtual bool onGetInfo(Info* info) = 0;
    /// Selects the frame for time ms; true when it differs from the one drawn.
    virtual bool onSetTime(uint32_t ms) = 0;
    /// Brings bm to the selected frame; false when it cannot.
    virtual bool onGetBitmap(Bitmap* bm) = 0;

private:
    Bitmap bitmap_;
    Info info_{kUnknown, 0, 0, false};
    uint32_t currentTime_ = kUnknown;
    bool needBitmap_ = true;
};
