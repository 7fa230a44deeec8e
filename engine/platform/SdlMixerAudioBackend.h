#pragma once
// Sound through SDL_mixer (mp3 decoded by its mpg123 back end).

#include "engine/platform/AudioBackend.h"
#include "engine/platform/MixerLibrary.h"

#include <SDL_mixer.h>
#include <map>
#include <memory>
#include <string>

namespace engine {

class SdlMixerAudioBackend : public AudioBackend {
public:
    /// Opens the mixer library and the audio device; null (with the reason on
    /// stderr) when either is missing.
    static std::unique_ptr<SdlMixerAudioBackend> open();
    ~SdlMixerAudioBackend() override;

    bool playMusic(const std::string& path, bool loop) override;
    void stopMusic() override;
    bool isMusicPlaying() const override;
    void setMusicVolume(float volume) override;
    unsigned playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override;
    bool preloadEffect(const std::string& path) override;
    void stopAllEffects() override;

private:
    struct MusicDeleter {
        void operator()(Mix_Music* music) const { MixerLibrary::get()->freeMusic(music); }
    };
    struct ChunkDeleter {
        void operator()(Mix_Chunk* chunk) const { MixerLibrary::get()->freeChunk(chunk); }
    };
    explicit SdlMixerAudioBackend(const MixerLibrary& mix) : mix_(mix) {}
    Mix_Chunk* chunkFor(const std::string& path);

    const MixerLibrary& mix_;
    std::unique_ptr<Mix_Music, MusicDeleter> music_;
    std::map<std::string, std::unique_ptr<Mix_Chunk, ChunkDeleter>> chunks_;
    float musicVolume_ = 1.0f;
};

} // namespace engine
