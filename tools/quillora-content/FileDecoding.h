#pragma once
// Decodes package files the way the app will meet them, so that a file that
// merely exists under the right name (a saved error page as an mp3, junk as a
// PNG) is a gap: PNGs decode completely, mp3 files are whole MPEG audio
// frames, property lists parse.

#include <string>

namespace content {

class FileDecoding {
public:
    /// Why the file at `path` does not decode as what its extension says
    /// (.png, .mp3, .plist), or empty when it does or the type is not checked here.
    static std::string problem(const std::string& path);

    /// Why `data` is not an mp3 a player can walk frame by frame (tags aside,
    /// nothing but whole audio frames), or empty.
    static std::string mp3Problem(const std::string& data);
    /// Why the PNG file at `path` does not decode completely, or empty.
    static std::string pngProblem(const std::string& path);
};

} // namespace content
