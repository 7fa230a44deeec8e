/*
 * Checks an address, records it and hands it to the desktop's xdg-open as a separate process. The
 * static openURL forwards to open on the shared instance, where isAcceptableURL decides first. In
 * record-only mode the address is stored and nothing is started.
 */
#include "engine/Browser.h"

#include <cerrno>
#include <cstring>
#include <iostream>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace engine {

Browser& Browser::instance() {
    static Browser browser;
    return browser;
}

bool Browser::openURL(const std::string& url) { return instance().open(url); }

void Browser::setRecordOnly(bool recordOnly) { recordOnly_ = recordOnly; }

const std::vector<std::string>& Browser::openedURLs() const { return opened_; }

void Browser::clearOpenedURLs() { opened_.clear(); }

bool Browser::isAcceptableURL(const std::string& url) {
    for (unsigned char c : url) {
        if (c < 0x20 || c == 0x7f) return false;
    }
    for (const char* scheme : {"http://", "https://", "file://"}) {
        if (url.rfind(scheme, 0) == 0) return url.size() > std::strlen(scheme);
    }
    return false;
}

bool Browser::open(const std::string& url) {
    if (!isAcceptableURL(url)) {
        std::cerr << "browser: refusing to open '" << url << "': not an http, https or file address\n";
        return false;
    }
    // Recorded before the launch, so an address stays listed even when xdg-open cannot be started.
    opened_.push_back(url);
    if (recordOnly_) return true;

    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns the error number itself rather than setting errno.
    int status = ::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (status != 0) {
        std::cerr << "browser: cannot start xdg-open: " << std::strerror(status) << "\n";
        return false;
    }
    // xdg-open hands the address over and exits; reap it off the main thread
    // so that no zombie is left and the frame loop never waits for it.
    std::thread([pid] {
        int exitStatus = 0;
        while (::waitpid(pid, &exitStatus, 0) < 0 && errno == EINTR) {}
        if (WIFEXITED(exitStatus) && WEXITSTATUS(exitStatus) != 0) {
            std::cerr << "browser: xdg-open exited with status " << WEXITSTATUS(exitStatus) << "\n";
        }
    }).detach();
    return true;
}

} // namespace engine
