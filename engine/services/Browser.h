#pragma once
// Hands web addresses and the program's own documents to the desktop.

#include <string>
#include <vector>

namespace engine {

class Browser {
public:
    /// The process-wide instance (an engine singleton).
    static Browser& instance();

    /// Opens a web address with xdg-open (spawned with an argument vector,
    /// never through a shell, the address whole with its query and
    /// fragment). Only an acceptable address (isAcceptableURL) is opened, in
    /// its canonical form. In record-only mode (headless runs) the address is
    /// only remembered. False when it was refused or nothing could be started.
    static bool openURL(const std::string& url);
    /// Opens a document the program wrote (a printout) in the desktop's
    /// viewer: an absolute path of an existing regular file, handed over as a
    /// path, not an address. Remembered as "file://" + path.
    static bool openFile(const std::string& path);

    /// Headless runs remember addresses instead of starting a browser.
    void setRecordOnly(bool recordOnly);
    /// Every accepted address, in order.
    const std::vector<std::string>& openedURLs() const;
    void clearOpenedURLs();

    /// True for an http or https address (the scheme in any case) with a
    /// host: letters, digits, '.', '-' or a bracketed IPv6 address, and an
    /// optional port; no user name or password before the host, nothing
    /// outside printable ASCII, no spaces or backslashes, at most 2048
    /// bytes. file:, javascript: and every other scheme are refused.
    static bool isAcceptableURL(const std::string& url);
    /// The address with its scheme in lower case (the form handed to the opener).
    static std::string canonicalURL(const std::string& url);
    /// The web base address a setting names (e.g. `web_base_url`): an
    /// acceptable address without query or fragment, canonical, with no
    /// trailing '/'; empty when the setting is empty or not such an address.
    static std::string webBase(const std::string& setting);

private:
    bool open(const std::string& what, const std::string& recorded);
    bool recordOnly_ = false;
    std::vector<std::string> opened_;
};

} // namespace engine
