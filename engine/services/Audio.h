#pragma once
// The audio engine the scenes talk to: background music and sound effects.
// It keeps what was asked of it (for the script interface's `print audio`)
// and forwards the sound itself to a backend.

#include "engine/platform/AudioBackend.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Audio {
public:
    /// The process-wide instance (an engine singleton); silent until a backend is set.
    static Audio& instance();

    /// Replaces the sound device; the music state starts over as stopped.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    /// Stops everything and releases the device (before SDL shuts down).
    void shutdown();

    /// Plays a music file (relative names from the package), replacing any music.
    void playBackgroundMusic(const std::string& path, bool loop = false);
    void stopBackgroundMusic();
    bool isBackgroundMusicPlaying() const;
    /// Volume from 0 to 1 (values outside are clamped).
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const;

    /// Plays an effect once (or looped); returns its id, 0 when it could not be played.
    unsigned playEffect(const std::string& path, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                        float gain = 1.0f);
    /// Loads an effect ahead of its first use.
    void preloadEffect(const std::string& path);
    void stopAllEffects();

    /// The `print audio` report: the music line, then one line per effect
    /// played since the previous report (which this call forgets).
    std::vector<std::string> takeReport();

private:
    Audio();
    std::unique_ptr<AudioBackend> backend_;
    std::string musicPath_;
    float musicVolume_ = 1.0f;
    std::vector<std::string> effectsPlayed_;
};

} // namespace engine
