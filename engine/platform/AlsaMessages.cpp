#include "engine/platform/AlsaMessages.h"

#include <dlfcn.h>

namespace engine {

namespace {

constexpr const char* kLibraryName = "libasound.so.2";

// The library's handler type: (file, line, function, error, format, ...).
using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
using SetErrorHandler = int (*)(ErrorHandler);

void ignoreMessage(const char*, int, const char*, int, const char*, ...) {}

} // namespace

void AlsaMessages::silence() {
    // Loaded once and never closed: the handler lives in the library's state,
    // which must stay mapped until SDL has loaded the same library and is
    // done with it. A system without the library has no such lines to hide.
    static void* const library = [] {
        void* handle = dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
        if (!handle) return static_cast<void*>(nullptr);
        auto setHandler = reinterpret_cast<SetErrorHandler>(dlsym(handle, "snd_lib_error_set_handler"));
        if (setHandler) setHandler(&ignoreMessage);
        return handle;
    }();
    (void)library;
}

} // namespace engine
