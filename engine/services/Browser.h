#pragma once
// Opens web addresses in the desktop's browser.

#include <string>
#include <vector>

namespace engine {

class Browser {
public:
    /// The process-wide instance (an engine singleton).
    static Browser& instance();

    /// Opens the address with xdg-open (spawned with an argument vector, never
    /// through a shell). Only http, https and file addresses are accepted.
    /// In record-only mode (headless runs) the address is only remembered.
    /// Returns false when the address was refused or nothing could be started.
    static bool openURL(const std::string& url);

    /// Headless runs remember addresses instead of starting a browser.
    void setRecordOnly(bool recordOnly);
    /// Every accepted address, in order.
    const std::vector<std::string>& openedURLs() const;
    void clearOpenedURLs();

    /// True for an address of an accepted scheme with nothing that could be
    /// read as a command-line option or carry control characters.
    /// Scheme case is not significant.
    static bool isAcceptableURL(const std::string& url);
    /// The address with its scheme in lower case (the form handed to the opener).
    static std::string canonicalURL(const std::string& url);

private:
    bool open(const std::string& url);
    bool recordOnly_ = false;
    std::vector<std::string> opened_;
};

} // namespace engine
