/*
 * Loads libcurl at run time and shares one table of its functions. The first get() builds the
 * object, whose constructor opens the library; open() then fills the function pointers and runs
 * libcurl's global set-up. Later calls return the same pointer, or the same null after a failure.
 */
#include "engine/platform/CurlLibrary.h"

#include "common/Log.h"

#include <memory>

namespace engine {

namespace {

constexpr const char* kLibraryName = "libcurl.so.4";

} // namespace

CurlLibrary::CurlLibrary() : library_(kLibraryName, "http") {}

const CurlLibrary* CurlLibrary::get() {
    // Never destroyed or cleaned up: a transfer being aborted may still be
    // in the library while other singletons are torn down at exit.
    static const CurlLibrary* const library = [] {
        std::unique_ptr<CurlLibrary> loaded(new CurlLibrary());
        // A failed open() deletes the half-filled object, and the null stays in the static, so
        // loading is not tried again.
        return loaded->open() ? loaded.release() : nullptr;
    }();
    return library;
}

bool CurlLibrary::open() {
    if (!library_.isOpen()) return false;
    // Called only after the other functions are found, so a library lacking one is rejected before
    // any global set-up has run.
    decltype(&curl_global_init) globalInit = nullptr;
    if (!library_.resolve(globalInit, "curl_global_init") || !library_.resolve(easyInit, "curl_easy_init") ||
        !library_.resolve(easyCleanup, "curl_easy_cleanup") || !library_.resolve(easySetopt, "curl_easy_setopt") ||
        !library_.resolve(easyPerform, "curl_easy_perform") || !library_.resolve(easyGetinfo, "curl_easy_getinfo") ||
        !library_.resolve(easyStrerror, "curl_easy_strerror") || !library_.resolve(slistAppend, "curl_slist_append") ||
        !library_.resolve(slistFreeAll, "curl_slist_free_all") ||
        !library_.resolve(globalCleanup, "curl_global_cleanup")) {
        return false;
    }
    const CURLcode initialised = globalInit(CURL_GLOBAL_DEFAULT);
    if (initialised != CURLE_OK) {
        common::logError("http") << kLibraryName << " failed to initialise (code " << static_cast<int>(initialised)
                                 << ")";
        return false;
    }
    return true;
}

} // namespace engine
