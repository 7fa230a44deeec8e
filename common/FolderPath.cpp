/*
 * Adds a slash unless the path is empty or has one.
 */
#include "common/FolderPath.h"

namespace common {

std::string withSlash(std::string dir) {
    if (!dir.empty() && dir.back() != '/') dir.push_back('/');
    return dir;
}

} // namespace common
