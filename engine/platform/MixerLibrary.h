#pragma once
// SDL_mixer, opened only when a real audio device is wanted: it brings a
// dozen codec and synthesiser libraries whose loading and start-up code a
// headless run (tests, the start-up benchmark) would otherwise pay for.

#include <SDL_mixer.h>

#include "engine/platform/SharedLibrary.h"

namespace engine {

class MixerLibrary {
public:
    /// The loaded library (opened on the first call), or null when it cannot
    /// be opened or lacks a function (the reason is on stderr, once).
    static const MixerLibrary* get();

    decltype(&Mix_Init) init = nullptr;
    decltype(&Mix_Quit) quit = nullptr;
    decltype(&Mix_OpenAudio) openAudio = nullptr;
    decltype(&Mix_CloseAudio) closeAudio = nullptr;
    decltype(&Mix_AllocateChannels) allocateChannels = nullptr;
    decltype(&Mix_LoadMUS) loadMusic = nullptr;
    decltype(&Mix_FreeMusic) freeMusic = nullptr;
    decltype(&Mix_PlayMusic) playMusic = nullptr;
    decltype(&Mix_HaltMusic) haltMusic = nullptr;
    decltype(&Mix_PlayingMusic) playingMusic = nullptr;
    decltype(&Mix_VolumeMusic) volumeMusic = nullptr;
    decltype(&Mix_LoadWAV) loadWav = nullptr;
    decltype(&Mix_FreeChunk) freeChunk = nullptr;
    decltype(&Mix_PlayChannel) playChannel = nullptr;
    decltype(&Mix_HaltChannel) haltChannel = nullptr;
    decltype(&Mix_Volume) volume = nullptr;
    decltype(&Mix_SetPanning) setPanning = nullptr;

private:
    MixerLibrary();
    bool open();

    SharedLibrary library_;
};

} // namespace engine
