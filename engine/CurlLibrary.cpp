/*
 * Loads libcurl at run time and fills a table of function pointers from it. The first get() runs
 * open(), which resolves the symbols and then initialises the library; later calls return the same
 * result, so a failure is not retried.
 */
#include "engine/CurlLibrary.h"

#include <dlfcn.h>

#include <cstdio>

namespace engine {

namespace {

constexpr const char* kLibraryName = "libcurl.so.4";

} // namespace

void CurlLibrary::HandleCloser::operator()(void* handle) const {
    if (handle) dlclose(handle);
}

const CurlLibrary* CurlLibrary::get() {
    // Never destroyed or cleaned up: a transfer being aborted may still be
    // in the library while other singletons are torn down at exit.
    static CurlLibrary* const library = [] {
        auto* loaded = new CurlLibrary();
        // get() yields null when any step of open() fails, so callers must test the result.
        if (!loaded->open()) {
            delete loaded;
            return static_cast<CurlLibrary*>(nullptr);
        }
        return loaded;
    }();
    return library;
}

// Looks up one symbol and casts it to the type of the pointer passed in, so that type and the name
// must match.
template <typename Function>
bool CurlLibrary::resolve(Function& function, const char* name) {
    function = reinterpret_cast<Function>(dlsym(handle_.get(), name));
    if (!function) std::fprintf(stderr, "http: %s has no %s\n", kLibraryName, name);
    return function != nullptr;
}

bool CurlLibrary::open() {
    handle_.reset(dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL));
    if (!handle_) {
        const char* reason = dlerror();
        std::fprintf(stderr, "http: cannot open %s: %s\n", kLibraryName, reason ? reason : "unknown error");
        return false;
    }
    // Needed only once, so it stays local instead of joining the table.
    decltype(&curl_global_init) globalInit = nullptr;
    if (!resolve(globalInit, "curl_global_init") || !resolve(easyInit, "curl_easy_init") ||
        !resolve(easyCleanup, "curl_easy_cleanup") || !resolve(easySetopt, "curl_easy_setopt") ||
        !resolve(easyPerform, "curl_easy_perform") || !resolve(easyGetinfo, "curl_easy_getinfo") ||
        !resolve(easyStrerror, "curl_easy_strerror") || !resolve(slistAppend, "curl_slist_append") ||
        !resolve(slistFreeAll, "curl_slist_free_all")) {
        return false;
    }
    // Must succeed before easy handles are created.
    const CURLcode initialised = globalInit(CURL_GLOBAL_DEFAULT);
    if (initialised != CURLE_OK) {
        std::fprintf(stderr, "http: %s failed to initialise (code %d)\n", kLibraryName, static_cast<int>(initialised));
        return false;
    }
    return true;
}

} // namespace engine
