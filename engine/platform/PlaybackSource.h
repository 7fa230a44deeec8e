#pragma once
// What the script interface reports of a node that plays an animation, so
// the engine can describe it without knowing how the animation is decoded.

namespace engine {

/// The state of a playing animation as tests see it.
struct PlaybackState {
    bool playing = true;
    int speedPercent = 100;
    int frame = 0;   ///< the frame shown
    int stroke = 0;  ///< strokes finished in the frame shown
    int strokes = 0; ///< strokes the animation records (0 when it records none)
};

/// Implemented by nodes that play an animation.
class PlaybackSource {
public:
    virtual ~PlaybackSource() = default;
    /// The animation's current state.
    virtual PlaybackState inspectPlayback() const = 0;
};

} // namespace engine
