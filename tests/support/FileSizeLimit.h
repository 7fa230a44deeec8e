#pragma once
// Caps the size of files this process may write while alive, so that writes
// fail part-way as on a full disk, also when the tests run as root.

#include <csignal>
#include <iostream>
#include <sys/resource.h>

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limited = saved_;
        limited.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limited);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
        // When standard error is a file, a report written under the limit
        // failed and left the stream bad: later reports would vanish.
        std::cerr.clear();
    }

private:
    struct rlimit saved_ {};
    void (*previous_)(int) = SIG_DFL;
};
