#pragma once
// A folder given on a command line or kept in a setting, made ready to have
// file names appended to it.

#include <string>

namespace common {

/// `dir` with a trailing '/' added when it has none; an empty `dir` stays
/// empty (the current folder, as the callers read it).
std::string withSlash(std::string dir);

} // namespace common
