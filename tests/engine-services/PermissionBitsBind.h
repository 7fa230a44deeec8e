#pragma once
// Makes permission bits stop this thread even when the tests run as root (as
// they do in a fresh container): for the object's life the thread's effective
// capabilities lose the override of file permissions, so a folder made
// read-only refuses root's writes as it refuses a user's. The capabilities stay
// permitted and come back when the object ends.

#include <algorithm>
#include <iterator>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

class PermissionBitsBind {
public:
    PermissionBitsBind() {
        if (::geteuid() != 0 || !capabilities(saved_)) return;
        __user_cap_data_struct lowered[_LINUX_CAPABILITY_U32S_3];
        std::copy(std::begin(saved_), std::end(saved_), std::begin(lowered));
        for (int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER}) {
            lowered[CAP_TO_INDEX(capability)].effective &= ~CAP_TO_MASK(capability);
        }
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        lowered_ = ::syscall(SYS_capset, &header, lowered) == 0;
    }
    PermissionBitsBind(const PermissionBitsBind&) = delete;
    PermissionBitsBind& operator=(const PermissionBitsBind&) = delete;
    ~PermissionBitsBind() {
        if (!lowered_) return;
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        ::syscall(SYS_capset, &header, saved_);
    }

    /// Whether permission bits now bind this thread: it is not root, or root's
    /// override was taken away.
    bool binds() const { return ::geteuid() != 0 || lowered_; }

private:
    static bool capabilities(__user_cap_data_struct* data) {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        return ::syscall(SYS_capget, &header, data) == 0;
    }

    __user_cap_data_struct saved_[_LINUX_CAPABILITY_U32S_3] = {};
    bool lowered_ = false;
};
