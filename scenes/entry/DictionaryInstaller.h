#pragma once
// Puts the package's read-only dictionary into the writable directory so the
// dictionary readers can open it. Runs on its own detached thread while the
// menu is already up, so it works only on the plain paths it was given and
// uses plain POSIX file calls (no engine state, no scene).

#include <string>

class DictionaryInstaller {
public:
    enum class Outcome { AlreadyPresent, Copied, SourceMissing, Failed };

    /// Copies `source` to `target` through `temporaryPathFor(target)` and a rename,
    /// so readers meet either no file or a complete one. A left-over temporary is
    /// removed first; a target whose size differs from the source is replaced.
    static Outcome install(const std::string& source, const std::string& target);

    /// The temporary name a copy is written under before it is renamed into place.
    static std::string temporaryPathFor(const std::string& target);
};
