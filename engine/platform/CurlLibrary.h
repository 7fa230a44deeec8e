#pragma once
// libcurl, opened on the first request: it brings TLS, SSH, LDAP and Kerberos
// libraries whose loading and start-up code (TLS libraries initialise
// themselves as they load) every start of the program would otherwise pay
// for, though only the feedback form ever sends anything.

#include <curl/curl.h>

#include "engine/platform/SharedLibrary.h"

namespace engine {

class CurlLibrary {
public:
    /// The loaded and globally initialised library (opened on the first
    /// call, from any thread), or null when it cannot be opened, lacks a
    /// function or fails to initialise (the reason is on stderr, once).
    static const CurlLibrary* get();

    decltype(&curl_easy_init) easyInit = nullptr;
    decltype(&curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&curl_easy_setopt) easySetopt = nullptr;
    decltype(&curl_easy_perform) easyPerform = nullptr;
    decltype(&curl_easy_getinfo) easyGetinfo = nullptr;
    decltype(&curl_easy_strerror) easyStrerror = nullptr;
    decltype(&curl_slist_append) slistAppend = nullptr;
    decltype(&curl_slist_free_all) slistFreeAll = nullptr;
    /// Releases what the library set up globally (its TLS library's state);
    /// only once no transfer can start any more.
    decltype(&curl_global_cleanup) globalCleanup = nullptr;

private:
    CurlLibrary();
    bool open();

    SharedLibrary library_;
};

} // namespace engine
