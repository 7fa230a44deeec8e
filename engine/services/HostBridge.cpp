/*
 * Each consent answer is appended to an in-memory list and also stored through Settings, so
 * clear() empties the list while the stored answer stays.
 */
#include "engine/services/HostBridge.h"

#include "engine/services/Settings.h"

namespace engine {

HostBridge& HostBridge::instance() {
    static HostBridge bridge;
    return bridge;
}

void HostBridge::reportConsent(bool agreed) {
    reports_.push_back(agreed);
    Settings::instance().setIntegerForKey("host_consent", agreed ? 1 : 0);
}

const std::vector<bool>& HostBridge::reports() const {
    return reports_;
}

void HostBridge::clear() {
    reports_.clear();
}

} // namespace engine
