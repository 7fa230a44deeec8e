/*
 * Plays music and effects through the function table of MixerLibrary. open() brings up SDL audio,
 * the decoders and the device in that order, and the destructor undoes this in reverse. One music
 * track is held at a time, while effects are loaded once per path and kept until destruction.
 * Failures are logged and reported by the return value.
 */
#include "engine/platform/SdlMixerAudioBackend.h"

#include "common/Log.h"
#include "engine/platform/AlsaMessages.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>

namespace engine {

namespace {

int mixerVolume(float volume) {
    // Maps 0 to 1 onto the mixer's 0 to 128, so 0.5 gives 64; values outside the range are
    // clamped.
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

} // namespace

std::unique_ptr<SdlMixerAudioBackend> SdlMixerAudioBackend::open() {
    const MixerLibrary* mix = MixerLibrary::get();
    if (!mix) {
        common::logWarning("audio") << "no mixer library; playing silently";
        return nullptr;
    }
    AlsaMessages::silence();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        common::logWarning("audio") << "no audio device (" << SDL_GetError() << "); playing silently";
        return nullptr;
    }
    int wanted = MIX_INIT_MP3 | MIX_INIT_OGG;
    // Missing mp3 support is only a warning, since other formats may still play. Mix_GetError is a
    // macro for SDL_GetError and needs no entry in the function table.
    if ((mix->init(wanted) & MIX_INIT_MP3) == 0)
        common::logWarning("audio") << "mp3 decoding unavailable: " << Mix_GetError();
    if (mix->openAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        common::logWarning("audio") << "cannot open the audio device (" << Mix_GetError() << "); playing silently";
        // No object exists yet whose destructor would clean up, so the earlier steps are undone by
        // hand.
        mix->quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // At most 16 effects sound at once; playEffect() returns 0 for one more.
    mix->allocateChannels(16);
    return std::unique_ptr<SdlMixerAudioBackend>(new SdlMixerAudioBackend(*mix));
}

SdlMixerAudioBackend::~SdlMixerAudioBackend() {
    // Playback stops first, then the music and chunks are freed, and only then is the device
    // closed: the mixer must not be playing data that is being freed, nor be shut down before its
    // data is released.
    mix_.haltMusic();
    mix_.haltChannel(-1);
    music_.reset();
    chunks_.clear();
    mix_.closeAudio();
    mix_.quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlMixerAudioBackend::playMusic(const std::string& path, bool loop) {
    mix_.haltMusic();
    // The new track is loaded before the old one is freed. If loading fails music_ becomes null,
    // so the earlier track is gone as well.
    music_.reset(mix_.loadMusic(path.c_str()));
    if (!music_) {
        common::logWarning("audio") << path << ": cannot load music: " << Mix_GetError();
        return false;
    }
    mix_.volumeMusic(mixerVolume(musicVolume_));
    // For music the count is the number of plays: 1 plays once, -1 repeats without end.
    if (mix_.playMusic(music_.get(), loop ? -1 : 1) != 0) {
        common::logWarning("audio") << path << ": cannot play music: " << Mix_GetError();
        return false;
    }
    return true;
}

void SdlMixerAudioBackend::stopMusic() {
    mix_.haltMusic();
}

bool SdlMixerAudioBackend::isMusicPlaying() const {
    return mix_.playingMusic() != 0;
}

void SdlMixerAudioBackend::setMusicVolume(float volume) {
    // Remembered so that playMusic() can apply it to later tracks.
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    mix_.volumeMusic(mixerVolume(musicVolume_));
}

Mix_Chunk* SdlMixerAudioBackend::chunkFor(const std::string& path) {
    auto found = chunks_.find(path);
    // Only successful loads are kept, so a path that failed is tried, and logged, again on the
    // next call.
    if (found != chunks_.end()) return found->second.get();
    std::unique_ptr<Mix_Chunk, ChunkDeleter> chunk(mix_.loadWav(path.c_str()));
    if (!chunk) {
        common::logWarning("audio") << path << ": cannot load effect: " << Mix_GetError();
        return nullptr;
    }
    Mix_Chunk* raw = chunk.get();
    chunks_.emplace(path, std::move(chunk));
    return raw;
}

unsigned SdlMixerAudioBackend::playEffect(const std::string& path, bool loop, float, float pan, float gain) {
    // Pitch shifting is not offered by the mixer; effects play at their own pitch.
    Mix_Chunk* chunk = chunkFor(path);
    if (!chunk) return 0;
    // Channel -1 takes any free one. Unlike for music, the last argument counts extra repeats, so
    // 0 plays once.
    int channel = mix_.playChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) {
        common::logWarning("audio") << path << ": no free channel for the effect: " << Mix_GetError();
        return 0;
    }
    mix_.volume(channel, mixerVolume(gain));
    // Centre keeps both sides at full level; a pan only attenuates the far side.
    float clamped = std::clamp(pan, -1.0f, 1.0f);
    auto level = [](float factor) { return static_cast<Uint8>(std::lround(factor * 255.0f)); };
    // The arguments are the left and right levels: pan 0.5 gives 128 and 255, pan -1 gives 255 and
    // 0.
    mix_.setPanning(channel, level(clamped > 0 ? 1.0f - clamped : 1.0f), level(clamped < 0 ? 1.0f + clamped : 1.0f));
    // Channels start at 0, which callers read as failure, so channel 0 is returned as 1.
    return static_cast<unsigned>(channel) + 1;
}

bool SdlMixerAudioBackend::preloadEffect(const std::string& path) {
    return chunkFor(path) != nullptr;
}

void SdlMixerAudioBackend::stopAllEffects() {
    mix_.haltChannel(-1);
}

} // namespace engine
