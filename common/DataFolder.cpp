/*
 * Picks the folder from environment variables in a fixed order, treating one set to empty text
 * like an unset one.
 */
#include "common/DataFolder.h"

#include <cstdlib>

namespace common {

std::string DataFolder::defaultPath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg == '/') return std::string(xdg) + "/quillora/";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::string(home) + "/.local/share/quillora/";
    return "./quillora-data/";
}

} // namespace common
