#pragma once
// Keeps the writable directory's copy of a read-only package database (the
// dictionary) in step with the package: the copy is made on a background
// thread when it is missing, stale (the package was updated) or damaged, and
// always replaced atomically, so readers meet the old copy or the new one.
//
// Currency is judged by the database header, which holds the page count and
// the `user_version` stamp the dictionary builder derives from the content:
// a rebuilt dictionary with other content differs there even at equal size.

#include <atomic>
#include <string>

namespace engine {

class DatabaseCopy {
public:
    enum class State { Idle, Copying, Done, Failed };
    enum class Outcome { AlreadyCurrent, Copied, SourceMissing, SourceInvalid, Failed };

    /// The process-wide instance (an engine singleton).
    static DatabaseCopy& instance();

    /// Main thread: starts bringing `target` up to date with `source` on a
    /// background thread (joined at shutdown). False when a copy is still
    /// running or no thread could be started.
    bool start(const std::string& source, const std::string& target);
    /// Where the last start() stands.
    State state() const { return state_.load(); }

    /// The work itself, on the calling thread: every problem is reported on stderr.
    static Outcome install(const std::string& source, const std::string& target);
    /// The temporary name older versions copied under; removed when found.
    static std::string legacyTemporaryPathFor(const std::string& target);

private:
    std::atomic<State> state_{State::Idle};
};

} // namespace engine
