/*
 * Opens the SDL2_mixer shared library at run time and collects its functions as pointers. get()
 * builds the table on first use and hands out that same table, or null, from then on. A missing
 * library or symbol is reported on stderr.
 */
#include "engine/MixerLibrary.h"

#include <dlfcn.h>

#include <cstdio>

namespace engine {

namespace {

constexpr const char* kLibraryName = "libSDL2_mixer-2.0.so.0";

} // namespace

void MixerLibrary::HandleCloser::operator()(void* handle) const {
    if (handle) dlclose(handle);
}

const MixerLibrary* MixerLibrary::get() {
    // Never destroyed: a backend may still call into the library while other
    // singletons are torn down at exit, so its code stays mapped to the end.
    static MixerLibrary* const library = [] {
        // A local static is initialised once even when threads call together, so open() is
        // attempted a single time.
        auto* loaded = new MixerLibrary();
        if (!loaded->open()) {
            delete loaded;
            return static_cast<MixerLibrary*>(nullptr);
        }
        return loaded;
    }();
    return library;
}

template <typename Function>
bool MixerLibrary::resolve(Function& function, const char* name) {
    // dlsym returns an untyped address; the cast takes its type from the pointer being filled.
    function = reinterpret_cast<Function>(dlsym(handle_.get(), name));
    if (!function) std::fprintf(stderr, "audio: %s has no %s\n", kLibraryName, name);
    return function != nullptr;
}

bool MixerLibrary::open() {
    // RTLD_NOW binds the library's own symbols here, so an unresolved one fails at this call
    // rather than during playback.
    handle_.reset(dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL));
    if (!handle_) {
        const char* reason = dlerror();
        std::fprintf(stderr, "audio: cannot open %s: %s\n", kLibraryName, reason ? reason : "unknown error");
        return false;
    }
    // The chain stops at the first missing symbol, and get() then discards the whole table.
    return resolve(init, "Mix_Init") && resolve(quit, "Mix_Quit") && resolve(openAudio, "Mix_OpenAudio") &&
           resolve(closeAudio, "Mix_CloseAudio") && resolve(allocateChannels, "Mix_AllocateChannels") &&
           resolve(loadMusic, "Mix_LoadMUS") && resolve(freeMusic, "Mix_FreeMusic") &&
           resolve(playMusic, "Mix_PlayMusic") && resolve(haltMusic, "Mix_HaltMusic") &&
           resolve(playingMusic, "Mix_PlayingMusic") && resolve(volumeMusic, "Mix_VolumeMusic") &&
           resolve(loadWav, "Mix_LoadWAV") && resolve(freeChunk, "Mix_FreeChunk") &&
           resolve(playChannel, "Mix_PlayChannel") && resolve(haltChannel, "Mix_HaltChannel") &&
           resolve(volume, "Mix_Volume") && resolve(setPanning, "Mix_SetPanning");
}

} // namespace engine
