#include "tools/art/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace art {
namespace {

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() { close(); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    bool close()
    {
        if (fd_ < 0)
            return true;
        const int result = ::close(fd_);
        fd_ = -1;
        return result == 0;
    }

private:
    int fd_;
};

std::string errnoText(const std::string& what, const std::string& path)
{
    return what + " " + path + ": " + std::strerror(errno);
}

} // namespace

std::string AtomicFile::temporaryPathFor(const std::string& path)
{
    return path + ".tmp" + std::to_string(::getpid());
}

std::string AtomicFile::write(const std::string& path, const std::string& contents)
{
    const std::string temporary = temporaryPathFor(path);
    {
        FileDescriptor fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
        if (fd.get() < 0)
            return errnoText("cannot create", temporary);
        size_t done = 0;
        while (done < contents.size()) {
            const ssize_t n = ::write(fd.get(), contents.data() + done, contents.size() - done);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                std::string reason = errnoText("cannot write", temporary);
                ::unlink(temporary.c_str());
                return reason;
            }
            done += static_cast<size_t>(n);
        }
        if (!fd.close()) {
            std::string reason = errnoText("cannot close", temporary);
            ::unlink(temporary.c_str());
            return reason;
        }
    }
    return commit(temporary, path);
}

std::string AtomicFile::commit(const std::string& temporary, const std::string& path)
{
    FileDescriptor fd(::open(temporary.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0 || ::fsync(fd.get()) != 0) {
        std::string reason = errnoText("cannot sync", temporary);
        ::unlink(temporary.c_str());
        return reason;
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::string reason = errnoText("cannot rename into place", path);
        ::unlink(temporary.c_str());
        return reason;
    }
    return {};
}

} // namespace art
