#pragma once
// What the audio engine needs from a sound device. Paths are resolved full paths.

#include <string>

namespace engine {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    /// Starts the music file, replacing any music; false when it cannot be played.
    virtual bool playMusic(const std::string& path, bool loop) = 0;
    virtual void stopMusic() = 0;
    /// True while music is audible (a non-looping piece stops by itself at its end).
    virtual bool isMusicPlaying() const = 0;
    /// Volume from 0 to 1.
    virtual void setMusicVolume(float volume) = 0;
    /// Plays an effect; returns a non-zero id, or 0 when it could not be played.
    virtual unsigned playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) = 0;
    /// Decodes an effect ahead of its first use; false when it cannot be loaded.
    virtual bool preloadEffect(const std::string& path) = 0;
    virtual void stopAllEffects() = 0;
};

} // namespace engine
