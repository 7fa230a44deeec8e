/*
 * Turns a journal into its line-by-line text and back, and refuses text that is not whole. Writing
 * hands text() to AtomicFile; reading goes from lstat through a size-limited read to parse(),
 * which checks each line as it comes and the required fields at the end. Both directions share
 * phaseName(), so the words written are the words recognised. Failures come back as a reason in
 * `error`, not as exceptions.
 */
#include "common/RestoreJournal.h"

#include "common/AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace common {

namespace {

constexpr std::string_view kHeader = "quillora restore journal 1";
constexpr std::string_view kEnd = "end";
// A restore brings at most 100,000 files and moves as many aside: far below this.
constexpr size_t kMaximumBytes = 32u << 20;

// parse() looks a phase's word up in this list, so a phase added to the enum but not here could be
// written and then refused as unknown.
constexpr RestoreJournal::Phase kPhases[] = {RestoreJournal::Phase::Stage, RestoreJournal::Phase::Move,
                                             RestoreJournal::Phase::Place, RestoreJournal::Phase::Undo,
                                             RestoreJournal::Phase::Clean};

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

std::optional<std::string> readBounded(const std::string& path, std::string& error) {
    // O_NOFOLLOW makes the open fail when the journal's name is a symbolic link, so a file
    // elsewhere is not read in its place.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        error = std::strerror(errno);
        return std::nullopt;
    }
    struct stat info {};
    std::string bytes;
    bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && static_cast<size_t>(info.st_size) <= kMaximumBytes;
    if (!ok) error = "not a regular file of a journal's size";
    char buffer[65536];
    while (ok) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) error = std::strerror(errno);
        if (got <= 0) {
            ok = got == 0;
            break;
        }
        bytes.append(buffer, static_cast<size_t>(got));
        // Checked again while reading because the file may grow after fstat; `bytes` passes the
        // limit by at most one buffer.
        if (bytes.size() > kMaximumBytes) {
            error = "larger than a journal can be";
            ok = false;
        }
    }
    ::close(fd);
    if (!ok) return std::nullopt;
    return bytes;
}

} // namespace

bool RestoreJournal::isPlainName(std::string_view name) {
    if (name.empty() || name == "." || name == ".." || name.size() > 255) return false;
    // Refusing control characters also refuses newlines, which would split a name over two journal
    // lines. The cast lets UTF-8 names through: where char is signed, their bytes would be
    // negative and count as below 0x20.
    for (const char c : name)
        if (c == '/' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    return true;
}

const char* RestoreJournal::phaseName(Phase phase) {
    switch (phase) {
    case Phase::Stage: return "stage";
    case Phase::Move: return "move";
    case Phase::Place: return "place";
    case Phase::Undo: return "undo";
    case Phase::Clean: return "clean";
    }
    return "?";
}

std::string RestoreJournal::text() const {
    std::string text =
        std::string(kHeader) + "\nphase " + phaseName(phase) + "\nstaging " + staging + "\naside " + aside + "\n";
    for (const std::string& name : moving) text += "move " + name + "\n";
    for (const std::string& name : placing) text += "place " + name + "\n";
    return text + std::string(kEnd) + "\n";
}

std::optional<RestoreJournal> RestoreJournal::parse(std::string_view text, std::string& error) {
    RestoreJournal journal;
    bool sawPhase = false, sawEnd = false;
    size_t lineNo = 0;
    for (size_t start = 0; start < text.size();) {
        const size_t newline = text.find('\n', start);
        // Even the end line needs its newline, so a text cut anywhere before its last byte is
        // refused.
        if (newline == std::string_view::npos) {
            error = "its last line is cut off";
            return std::nullopt;
        }
        const std::string_view line = text.substr(start, newline - start);
        start = newline + 1;
        ++lineNo;
        const auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(lineNo) + ": " + why;
            return std::nullopt;
        };
        if (sawEnd) return fail("text after the end");
        if (lineNo == 1) {
            if (line != kHeader) return fail("not a restore journal of this version");
            continue;
        }
        if (line == kEnd) {
            sawEnd = true;
            continue;
        }
        // Only the first space splits, so "move my file.png" keeps "my file.png" as its value.
        // Without a space the whole line is the key and the value is empty.
        const size_t space = line.find(' ');
        const std::string_view key = line.substr(0, space);
        const std::string_view value = space == std::string_view::npos ? std::string_view() : line.substr(space + 1);
        if (key == "phase") {
            // Reset first, so that a second phase line with an unknown word fails instead of
            // passing on the strength of the first.
            sawPhase = false;
            for (const Phase phase : kPhases)
                if (value == phaseName(phase)) journal.phase = phase, sawPhase = true;
            if (!sawPhase) return fail("an unknown phase");
        } else if (key == "staging" || key == "aside") {
            const std::string_view prefix = key == "staging" ? kStagingPrefix : kAsidePrefix;
            // The bare prefix is refused too: something must follow it.
            if (!isPlainName(value) || !startsWith(value, prefix) || value.size() == prefix.size())
                return fail("not a " + std::string(key) + " folder's name");
            (key == "staging" ? journal.staging : journal.aside) = std::string(value);
        } else if (key == "move" || key == "place") {
            // A restore's own folders and journal may not be listed as data, or carrying out the
            // journal would move them about.
            if (!isPlainName(value) || startsWith(value, kStagingPrefix) || startsWith(value, kAsidePrefix) ||
                value == kFileName)
                return fail("not a name a restore moves");
            (key == "move" ? journal.moving : journal.placing).emplace_back(value);
        } else {
            return fail("an unknown line");
        }
    }
    std::string why;
    // Empty `moving` and `placing` lists are accepted; the phase and both folder names are
    // required.
    if (!sawEnd)
        why = lineNo == 0 ? "it is empty" : "it has no end line";
    else if (!sawPhase || journal.staging.empty() || journal.aside.empty())
        why = "it lacks its phase or a folder";
    if (!why.empty()) {
        error = why;
        return std::nullopt;
    }
    return journal;
}

bool RestoreJournal::write(const std::string& folder, std::string& error) const {
    return AtomicFile::writeWhole(folder + kFileName, text(), error);
}

RestoreJournal::Found RestoreJournal::read(const std::string& folder, RestoreJournal& journal, std::string& error) {
    const std::string path = folder + kFileName;
    struct stat info {};
    // Only ENOENT means there is no journal. Any other lstat failure goes on to the read, so a
    // journal that cannot be reached is reported as Damaged when that fails too, not passed over
    // as None.
    if (::lstat(path.c_str(), &info) != 0 && errno == ENOENT) return Found::None;
    std::string why;
    const auto bytes = readBounded(path, why);
    auto parsed = bytes ? parse(*bytes, why) : std::nullopt;
    if (!parsed) {
        error = path + ": " + why;
        return Found::Damaged;
    }
    // Assigned only after a full parse, so the caller's journal is unchanged on None and Damaged.
    journal = std::move(*parsed);
    return Found::Read;
}

bool RestoreJournal::presentIn(const std::string& folder) {
    struct stat info {};
    // An error other than ENOENT, such as a denied permission, counts as present: in doubt, a
    // restore is assumed to be pending.
    return ::lstat((folder + kFileName).c_str(), &info) == 0 || errno != ENOENT;
}

} // namespace common
