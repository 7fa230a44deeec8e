#pragma once
// Where the program and its tools find the package content when no
// --package folder is given: a build folder keeps it in package/ beside the
// programs, an installed program finds it under the prefix's share folder
// (../share/quillora from bin/), so an installation can move to another
// prefix or a DESTDIR unchanged. One rule for the app and every tool.

#include <string>

namespace common {

class PackageFolder {
public:
    /// The folder of the running program (/proc/self/exe), or of `argv0`
    /// when the system does not say; empty when neither is known.
    static std::string programFolder(const std::string& argv0 = {});
    /// The package folder for a program in `programFolder`, without a
    /// trailing slash: its package/ when that is a folder, else the
    /// installed share folder.
    static std::string besideProgram(const std::string& programFolder);
    /// besideProgram(programFolder()) with a trailing slash.
    static std::string defaultPath();
};

} // namespace common
