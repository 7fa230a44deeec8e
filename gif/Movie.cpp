/*
 * Keeps a looping clock and a cached picture for a subclass that supplies the info, the frame
 * choice and the drawing. setTime() only marks the picture stale; bitmap() redraws it on demand.
 */
#include "gif/Movie.h"

void Movie::ensureInfo() {
    if (info_.duration != kUnknown) return;
    // The zero duration replaces kUnknown, so a failed query is not repeated.
    if (!onGetInfo(&info_)) info_ = Info{};
}

uint32_t Movie::duration() {
    ensureInfo();
    return info_.duration;
}

int32_t Movie::width() {
    ensureInfo();
    return info_.width;
}

int32_t Movie::height() {
    ensureInfo();
    return info_.height;
}

bool Movie::isOpaque() {
    ensureInfo();
    return info_.isOpaque;
}

bool Movie::setTime(uint32_t ms) {
    ensureInfo();
    const uint32_t loop = info_.duration;
    // A time of exactly one loop stays put so that it shows the last frame.
    if (ms > loop && loop > 0) ms %= loop;
    if (ms == currentTime_) return false;
    currentTime_ = ms;
    const bool changed = onSetTime(ms);
    if (changed) needBitmap_ = true;
    return changed;
}

bool Movie::appendTime(uint32_t ms) {
    return setTime(currentTime_ + ms);
}

Bitmap* Movie::bitmap() {
    if (currentTime_ == kUnknown) {
        ensureInfo();
        currentTime_ = 0;
        if (onSetTime(0)) needBitmap_ = true;
    }
    if (!needBitmap_) return &bitmap_;
    if (!onGetBitmap(&bitmap_)) return nullptr;
    // Cleared only after success, so a failed drawing is tried again on the next call.
    needBitmap_ = false;
    return &bitmap_;
}
