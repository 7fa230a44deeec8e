#pragma once
// A silent sound device for headless runs: it plays nothing and keeps the
// music state, so that scripts can observe what the scenes asked for.

#include "engine/platform/AudioBackend.h"

namespace engine {

class NullAudioBackend : public AudioBackend {
public:
    bool playMusic(const std::string& path, bool loop) override;
    void stopMusic() override;
    /// Music never ends by itself here: nothing is decoded, so no end is reached.
    bool isMusicPlaying() const override;
    void setMusicVolume(float volume) override;
    unsigned playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override;
    bool preloadEffect(const std::string& path) override;
    void stopAllEffects() override;

private:
    bool musicPlaying_ = false;
    unsigned nextEffectId_ = 1;
};

} // namespace engine
