/*
 * Checks web addresses and document paths and hands the accepted ones to xdg-open in a child
 * process. openURL passes an address through isAcceptableURL, gives it a lower-case scheme with
 * canonicalURL and calls open; openFile checks its path itself and ends in the same open. That
 * method notes the request in a list first, then stops there in record-only mode or spawns the
 * program. Record-only mode must therefore be set before the first request that should not reach
 * the desktop. webBase applies the address checks to a setting without opening anything.
 */
#include "engine/services/Browser.h"

#include "common/Log.h"
#include "common/Utf8.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <spawn.h>
#include <string_view>
#include <strings.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace engine {

Browser& Browser::instance() {
    static Browser browser;
    return browser;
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

// A refused address or path as it can be shown on a terminal: control
// characters would be read by it, not printed.
std::string printable(const std::string& text) {
    return common::Utf8::printable(text, 200);
}

constexpr size_t kMaxUrlBytes = 2048;
constexpr const char* kSchemes[] = {"http://", "https://"};

// The accepted scheme the address starts with, compared without case, or null.
const char* schemeOf(const std::string& url) {
    // The returned pointer is the lower-case constant, not the caller's spelling; canonicalURL
    // relies on that.
    for (const char* scheme : kSchemes) {
        const size_t length = std::strlen(scheme);
        if (url.size() >= length && ::strncasecmp(url.c_str(), scheme, length) == 0) return scheme;
    }
    return nullptr;
}

bool isHostCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-';
}

// host[:port] or [ipv6][:port]
bool isAuthority(std::string_view authority) {
    size_t hostEnd = 0;
    if (!authority.empty() && authority.front() == '[') {
        hostEnd = authority.find(']');
        // At least two characters must stand between the brackets: in "[::]" the closing one is at
        // index 3, while "[:]" has it at 2 and is refused.
        if (hostEnd == std::string_view::npos || hostEnd < 3) return false;
        for (char c : authority.substr(1, hostEnd - 1))
            if (!std::isxdigit(static_cast<unsigned char>(c)) && c != ':' && c != '.') return false;
        ++hostEnd;
    } else {
        while (hostEnd < authority.size() && isHostCharacter(authority[hostEnd])) ++hostEnd;
        if (hostEnd == 0 || authority.front() == '.' || authority.front() == '-') return false;
    }
    // Whatever follows the host must be a port. For "user@host" the scan stops at '@', so the rest
    // does not start with ':' and the address is refused.
    const std::string_view port = authority.substr(hostEnd);
    if (port.empty()) return true;
    // The size includes the colon, so one to five digits pass; the number below stays at 99999 or
    // less and cannot overflow.
    if (port.front() != ':' || port.size() < 2 || port.size() > 6) return false;
    long number = 0;
    for (char c : port.substr(1)) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
        number = number * 10 + (c - '0');
    }
    return number <= 65535;
}

} // namespace

bool Browser::openURL(const std::string& url) {
    if (!isAcceptableURL(url)) {
        common::logWarning("browser") << "refusing to open '" << printable(url)
                                      << "': not a plain http or https address";
        return false;
    }
    // Scheme case carries no meaning; some openers only know the lower-case form.
    const std::string canonical = canonicalURL(url);
    return instance().open(canonical, canonical);
}

bool Browser::openFile(const std::string& path) {
    // With an error code the check returns false on a failed lookup instead of throwing.
    std::error_code ec;
    if (path.empty() || path.front() != '/' || !std::filesystem::is_regular_file(path, ec)) {
        common::logWarning("browser") << "refusing to open '" << printable(path) << "': not a document of ours";
        return false;
    }
    return instance().open(path, "file://" + path);
}

bool Browser::isAcceptableURL(const std::string& url) {
    if (url.size() > kMaxUrlBytes) return false;
    for (unsigned char c : url) {
        if (c <= 0x20 || c >= 0x7f || c == '\\') return false;
    }
    const char* scheme = schemeOf(url);
    if (!scheme) return false;
    const std::string_view rest = std::string_view(url).substr(std::strlen(scheme));
    return isAuthority(rest.substr(0, rest.find_first_of("/?#")));
}

std::string Browser::canonicalURL(const std::string& url) {
    const char* scheme = schemeOf(url);
    if (!scheme) return url;
    return scheme + url.substr(std::strlen(scheme));
}

std::string Browser::webBase(const std::string& setting) {
    if (!isAcceptableURL(setting) || setting.find_first_of("?#") != std::string::npos) return {};
    // The pop loop below cannot empty the string or eat into the scheme, because the accepted
    // address has a host character or ']' or a port digit before its trailing slashes.
    std::string base = canonicalURL(setting);
    while (base.back() == '/') base.pop_back();
    return base;
}

bool Browser::open(const std::string& what, const std::string& recorded) {
    // Recorded before the spawn, so the entry stays even when xdg-open cannot be started.
    opened_.push_back(recorded);
    if (recordOnly_) return true;

    std::string program = "xdg-open";
    std::string argument = what;
    // The argument vector takes mutable char pointers, hence the local string copies; the null
    // pointer ends it.
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // The spawn call returns the error number itself rather than setting errno, so the status goes
    // straight to strerror.
    int status = ::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (status != 0) {
        common::logWarning("browser") << "cannot start xdg-open: " << std::strerror(status);
        return false;
    }
    // xdg-open hands the address over and exits; reap it off the main thread
    // so that no zombie is left and the frame loop never waits for it.
    std::thread([pid] {
        int exitStatus = 0;
        // A signal can interrupt the wait, which is then repeated. On another failure exitStatus
        // keeps its 0 and nothing is logged.
        while (::waitpid(pid, &exitStatus, 0) < 0 && errno == EINTR) {}
        if (WIFEXITED(exitStatus) && WEXITSTATUS(exitStatus) != 0) {
            common::logWarning("browser") << "xdg-open exited with status " << WEXITSTATUS(exitStatus);
        }
    }).detach();
    return true;
}

} // namespace engine
