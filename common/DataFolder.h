#pragma once
// Where the program keeps settings and records when no --data folder is
// given, so that the tools look where the app writes.

#include <string>

namespace common {

class DataFolder {
public:
    /// $XDG_DATA_HOME/quillora/ when that is an absolute path (a relative
    /// one is ignored, as the base directory rules ask), else
    /// $HOME/.local/share/quillora/, else ./quillora-data/; with a trailing slash.
    static std::string defaultPath();
};

} // namespace common
