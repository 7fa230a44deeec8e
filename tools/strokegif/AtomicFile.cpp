#include "tools/strokegif/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace strokegif {
namespace {

struct FdCloser {
    int fd = -1;
    ~FdCloser()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

} // namespace

bool AtomicFile::write(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error)
{
    std::string temporary = path + ".XXXXXX";
    FdCloser file{::mkstemp(temporary.data())};
    if (file.fd < 0) {
        error = path + ": cannot create a temporary file: " + std::strerror(errno);
        return false;
    }
    auto fail = [&](const char* what) {
        error = path + ": " + what + ": " + std::strerror(errno);
        ::unlink(temporary.c_str());
        return false;
    };
    // mkstemp creates the file private to us; package files are for everyone to read.
    if (::fchmod(file.fd, 0644) != 0)
        return fail("cannot set permissions");
    size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(file.fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return fail("write failed");
        }
        written += static_cast<size_t>(n);
    }
    const int fd = file.fd;
    file.fd = -1;
    if (::close(fd) != 0)
        return fail("write failed");
    if (std::rename(temporary.c_str(), path.c_str()) != 0)
        return fail("cannot rename the temporary file");
    return true;
}

} // namespace strokegif
