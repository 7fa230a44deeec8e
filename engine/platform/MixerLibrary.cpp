/*
 * Loads SDL_mixer at run time and shares one table of its functions. The first get() opens the
 * library and has open() look up each function; later calls return the same result. Nothing in the
 * mixer is initialised here: whoever uses the table calls init and openAudio through it.
 */
#include "engine/platform/MixerLibrary.h"

#include <memory>

namespace engine {

namespace {

constexpr const char* kLibraryName = "libSDL2_mixer-2.0.so.0";

} // namespace

MixerLibrary::MixerLibrary() : library_(kLibraryName, "audio") {}

const MixerLibrary* MixerLibrary::get() {
    // Never destroyed: a backend may still call into the library while other
    // singletons are torn down at exit, so its code stays mapped to the end.
    static const MixerLibrary* const library = [] {
        std::unique_ptr<MixerLibrary> loaded(new MixerLibrary());
        // A library lacking a function is deleted and null is kept for good, so callers never see
        // a partly filled table.
        return loaded->open() ? loaded.release() : nullptr;
    }();
    return library;
}

bool MixerLibrary::open() {
    if (!library_.isOpen()) return false;
    // The chain stops at the first missing function, so just that one is logged and the pointers
    // after it stay null.
    return library_.resolve(init, "Mix_Init") && library_.resolve(quit, "Mix_Quit") &&
           library_.resolve(openAudio, "Mix_OpenAudio") && library_.resolve(closeAudio, "Mix_CloseAudio") &&
           library_.resolve(allocateChannels, "Mix_AllocateChannels") && library_.resolve(loadMusic, "Mix_LoadMUS") &&
           library_.resolve(freeMusic, "Mix_FreeMusic") && library_.resolve(playMusic, "Mix_PlayMusic") &&
           library_.resolve(haltMusic, "Mix_HaltMusic") && library_.resolve(playingMusic, "Mix_PlayingMusic") &&
           library_.resolve(volumeMusic, "Mix_VolumeMusic") && library_.resolve(loadWav, "Mix_LoadWAV") &&
           library_.resolve(freeChunk, "Mix_FreeChunk") && library_.resolve(playChannel, "Mix_PlayChannel") &&
           library_.resolve(haltChannel, "Mix_HaltChannel") && library_.resolve(volume, "Mix_Volume") &&
           library_.resolve(setPanning, "Mix_SetPanning");
}

} // namespace engine
