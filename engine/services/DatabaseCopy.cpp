/*
 * Compares a package database with its copy and replaces the copy when size or header differ.
 * start claims the shared state and runs install on a background thread, whose outcome becomes
 * Done or Failed. install probes the source, refuses anything without an SQLite header, probes the
 * target, and reads and writes the whole file only when the two disagree. Both paths should be
 * absolute: probing and unlinking take them as they stand, whereas Files joins a relative target
 * to its writable directory.
 */
#include "engine/services/DatabaseCopy.h"

#include "common/Log.h"
#include "engine/base/UniqueFd.h"
#include "engine/services/BackgroundWork.h"
#include "engine/services/Files.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

// The fixed-size header at the start of every SQLite database file.
constexpr size_t kHeaderBytes = 100;
constexpr char kMagic[] = "SQLite format 3"; // followed by its NUL, 16 bytes in all
using Header = std::array<char, kHeaderBytes>;

struct FileHead {
    off_t size = 0;
    int error = 0;                // errno of a failed open or read
    std::optional<Header> header; // absent when the file is shorter than a header
};

// Read means the file was opened and read without error, even if it was too short to fill a
// header.
enum class Probe { Missing, NotRegular, Unreadable, Read };

Probe probe(const std::string& path, FileHead& head) {
    // O_NONBLOCK: a FIFO in the package must not hang the copy thread.
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    // Kept at once, before a later call can change errno; after a successful open the value means
    // nothing.
    head.error = errno;
    if (!fd) return head.error == ENOENT ? Probe::Missing : Probe::Unreadable;
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) {
        head.error = errno;
        return Probe::Unreadable;
    }
    // A directory or a FIFO can be opened for reading as well, so the type is checked on the open
    // descriptor.
    if (!S_ISREG(info.st_mode)) return Probe::NotRegular;
    head.size = info.st_size;
    Header header{};
    size_t got = 0;
    // A read may return fewer bytes than asked, so the loop goes on from the offset reached. A
    // 60-byte file gives 60, then 0, and leaves the header absent.
    while (got < header.size()) {
        const ssize_t n = ::pread(fd.get(), header.data() + got, header.size() - got, static_cast<off_t>(got));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            head.error = errno;
            return Probe::Unreadable;
        }
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    if (got == header.size()) head.header = header;
    return Probe::Read;
}

bool isDatabaseHeader(const std::optional<Header>& header) {
    // The size of the array counts the terminating NUL, so all 16 bytes are compared; an absent
    // header is never a match.
    return header && std::memcmp(header->data(), kMagic, sizeof kMagic) == 0;
}

bool isCurrentCopy(const FileHead& source, const std::string& target) {
    FileHead copy;
    if (probe(target, copy) != Probe::Read) return false;
    // install has already made sure the source has a header, so a copy too short for one compares
    // unequal and is replaced.
    return copy.size == source.size && copy.header == source.header;
}

} // namespace

DatabaseCopy& DatabaseCopy::instance() {
    static DatabaseCopy copy;
    return copy;
}

std::string DatabaseCopy::legacyTemporaryPathFor(const std::string& target) {
    return target + ".part";
}

bool DatabaseCopy::start(const std::string& source, const std::string& target) {
    // The exchange tests and claims the state in one step, so two callers cannot both start a
    // copy. After Done or Failed a new start is allowed.
    if (state_.exchange(State::Copying) == State::Copying) return false;
    const bool started = BackgroundWork::instance().run([this, source, target] {
        const Outcome outcome = install(source, target);
        const bool good = outcome == Outcome::AlreadyCurrent || outcome == Outcome::Copied;
        // Stored inside the job, so the result is visible before BackgroundWork counts the work as
        // finished.
        state_.store(good ? State::Done : State::Failed);
    });
    // The job did not run, so nobody else would take the state out of Copying and later starts
    // would be refused.
    if (!started) state_.store(State::Failed);
    return started;
}

DatabaseCopy::Outcome DatabaseCopy::install(const std::string& source, const std::string& target) {
    // A copy cut off by an older version of the program.
    ::unlink(legacyTemporaryPathFor(target).c_str());

    FileHead head;
    switch (probe(source, head)) {
    case Probe::Missing:
        common::logWarning("dictionary") << source << ": the package has no dictionary; the copy " << target
                                         << " is left as it is";
        return Outcome::SourceMissing;
    case Probe::NotRegular:
        common::logWarning("dictionary") << source << ": not a regular file; the dictionary is not copied";
        return Outcome::SourceInvalid;
    case Probe::Unreadable:
        common::logWarning("dictionary") << source << ": cannot read the dictionary: " << std::strerror(head.error);
        return Outcome::SourceInvalid;
    case Probe::Read: break;
    }
    if (!isDatabaseHeader(head.header)) {
        // Copying it would only replace a working copy with junk.
        common::logWarning("dictionary") << source << ": " << (head.size == 0 ? "empty" : "not an SQLite database")
                                         << "; the dictionary is not copied";
        return Outcome::SourceInvalid;
    }
    if (isCurrentCopy(head, target)) return Outcome::AlreadyCurrent;

    std::string error;
    // The probe read just the first 100 bytes; this reads the whole source into memory, up to 256
    // MiB.
    auto data = Files::readRegularFile(source, Files::kMaxFileBytes, error);
    if (!data) {
        common::logWarning("dictionary") << source << ": " << error << "; the dictionary is not copied";
        return Outcome::SourceInvalid;
    }
    if (!Files::instance().writeDataToFile(*data, target)) {
        common::logWarning("dictionary")
            << target << ": the dictionary could not be copied; an earlier copy, if any, stays in use";
        return Outcome::Failed;
    }
    return Outcome::Copied;
}

} // namespace engine
