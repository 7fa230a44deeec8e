#include "engine/services/Browser.h"

#include "common/Log.h"

#include <cerrno>
#include <cstring>
#include <spawn.h>
#include <strings.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace engine {

Browser& Browser::instance() {
    static Browser browser;
    return browser;
}

bool Browser::openURL(const std::string& url) {
    return instance().open(url);
}

void Browser::setRecordOnly(bool recordOnly) {
    recordOnly_ = recordOnly;
}

const std::vector<std::string>& Browser::openedURLs() const {
    return opened_;
}

void Browser::clearOpenedURLs() {
    opened_.clear();
}

namespace {

constexpr const char* kSchemes[] = {"http://", "https://", "file://"};

// The accepted scheme the address starts with, compared without case, or null.
const char* schemeOf(const std::string& url) {
    for (const char* scheme : kSchemes) {
        const size_t length = std::strlen(scheme);
        if (url.size() >= length && ::strncasecmp(url.c_str(), scheme, length) == 0) return scheme;
    }
    return nullptr;
}

} // namespace

bool Browser::isAcceptableURL(const std::string& url) {
    for (unsigned char c : url) {
        if (c < 0x20 || c == 0x7f) return false;
    }
    const char* scheme = schemeOf(url);
    return scheme && url.size() > std::strlen(scheme);
}

std::string Browser::canonicalURL(const std::string& url) {
    const char* scheme = schemeOf(url);
    if (!scheme) return url;
    return scheme + url.substr(std::strlen(scheme));
}

bool Browser::open(const std::string& requested) {
    if (!isAcceptableURL(requested)) {
        common::logWarning("browser") << "refusing to open '" << requested << "': not an http, https or file address";
        return false;
    }
    // Scheme case carries no meaning; some openers only know the lower-case form.
    const std::string url = canonicalURL(requested);
    opened_.push_back(url);
    if (recordOnly_) return true;

    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    int status = ::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (status != 0) {
        common::logWarning("browser") << "cannot start xdg-open: " << std::strerror(status);
        return false;
    }
    // xdg-open hands the address over and exits; reap it off the main thread
    // so that no zombie is left and the frame loop never waits for it.
    std::thread([pid] {
        int exitStatus = 0;
        while (::waitpid(pid, &exitStatus, 0) < 0 && errno == EINTR) {}
        if (WIFEXITED(exitStatus) && WEXITSTATUS(exitStatus) != 0) {
            common::logWarning("browser") << "xdg-open exited with status " << WEXITSTATUS(exitStatus);
        }
    }).detach();
    return true;
}

} // namespace engine
