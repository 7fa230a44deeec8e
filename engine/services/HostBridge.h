#pragma once
// The bridge to the host application. On the desktop there is no host
// program: consent answers are kept in order and the last one is stored in
// the settings store under "host_consent" (1 agreed, 0 refused).

#include <vector>

namespace engine {

class HostBridge {
public:
    /// The process-wide instance (an engine singleton).
    static HostBridge& instance();

    /// Reports the user's consent answer to the host.
    void reportConsent(bool agreed);
    /// Every answer reported in this run, in order.
    const std::vector<bool>& reports() const;
    void clear();

private:
    std::vector<bool> reports_;
};

} // namespace engine
