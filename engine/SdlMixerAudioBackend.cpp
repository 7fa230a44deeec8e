/*
 * Plays music and effects through SDL_mixer. open() brings up SDL audio, the decoders and the
 * device, and yields a backend only when the device opened; the destructor shuts them down in
 * reverse. One music track is held at a time, while effects are loaded on first use and kept by
 * path until the backend goes.
 */
#include "engine/SdlMixerAudioBackend.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <iostream>

namespace engine {

namespace {

// Maps 0..1 to the mixer's 0..128, so 0.5 becomes 64; values outside are clamped first.
int mixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

} // namespace

std::unique_ptr<SdlMixerAudioBackend> SdlMixerAudioBackend::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::cerr << "audio: no audio device (" << SDL_GetError() << "); playing silently\n";
        return nullptr;
    }
    int wanted = MIX_INIT_MP3 | MIX_INIT_OGG;
    // Missing MP3 support is only reported; opening goes on, since other formats can still play.
    if ((Mix_Init(wanted) & MIX_INIT_MP3) == 0) std::cerr << "audio: mp3 decoding unavailable: " << Mix_GetError() << "\n";
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        std::cerr << "audio: cannot open the audio device (" << Mix_GetError() << "); playing silently\n";
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(16);
    return std::unique_ptr<SdlMixerAudioBackend>(new SdlMixerAudioBackend());
}

SdlMixerAudioBackend::~SdlMixerAudioBackend() {
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    // Music and chunks are freed after playback has stopped but while the mixer is still open,
    // because freeing them calls into it.
    music_.reset();
    chunks_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlMixerAudioBackend::playMusic(const std::string& path, bool loop) {
    Mix_HaltMusic();
    music_.reset(Mix_LoadMUS(path.c_str()));
    if (!music_) {
        std::cerr << path << ": cannot load music: " << Mix_GetError() << "\n";
        return false;
    }
    Mix_VolumeMusic(mixerVolume(musicVolume_));
    if (Mix_PlayMusic(music_.get(), loop ? -1 : 1) != 0) {
        std::cerr << path << ": cannot play music: " << Mix_GetError() << "\n";
        return false;
    }
    return true;
}

void SdlMixerAudioBackend::stopMusic() { Mix_HaltMusic(); }

bool SdlMixerAudioBackend::isMusicPlaying() const { return Mix_PlayingMusic() != 0; }

void SdlMixerAudioBackend::setMusicVolume(float volume) {
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    Mix_VolumeMusic(mixerVolume(musicVolume_));
}

// Returns a pointer the map still owns. A failed load is not stored, so the next request tries the
// file again.
Mix_Chunk* SdlMixerAudioBackend::chunkFor(const std::string& path) {
    auto found = chunks_.find(path);
    if (found != chunks_.end()) return found->second.get();
    std::unique_ptr<Mix_Chunk, ChunkDeleter> chunk(Mix_LoadWAV(path.c_str()));
    if (!chunk) {
        std::cerr << path << ": cannot load effect: " << Mix_GetError() << "\n";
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
    // -1 lets the mixer pick a free channel; when all 16 are busy the effect is dropped.
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) {
        std::cerr << path << ": no free channel for the effect: " << Mix_GetError() << "\n";
        return 0;
    }
    Mix_Volume(channel, mixerVolume(gain));
    // Centre keeps both sides at full level; a pan only attenuates the far side.
    float clamped = std::clamp(pan, -1.0f, 1.0f);
    auto level = [](float factor) { return static_cast<Uint8>(std::lround(factor * 255.0f)); };
    // A pan of 0.5 gives left 128 and right 255; a pan of -1 gives left 255 and right 0.
    Mix_SetPanning(channel, level(clamped > 0 ? 1.0f - clamped : 1.0f), level(clamped < 0 ? 1.0f + clamped : 1.0f));
    // Shifted by one so that 0 can mean failure: channel 0 is returned as 1.
    return static_cast<unsigned>(channel) + 1;
}

bool SdlMixerAudioBackend::preloadEffect(const std::string& path) { return chunkFor(path) != nullptr; }

void SdlMixerAudioBackend::stopAllEffects() { Mix_HaltChannel(-1); }

} // namespace engine
