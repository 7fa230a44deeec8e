/*
 * Wraps mkdtemp in an object whose lifetime is the folder's; removal errors are ignored, as the
 * destructor has nobody to report to.
 */
#include "tools/quillora-db/ScratchFolder.h"

#include <cstdlib>
#include <filesystem>
#include <stdlib.h>

ScratchFolder::ScratchFolder(const std::string& prefix) {
    std::error_code ec;
    std::string pattern = (std::filesystem::temp_directory_path(ec) / (prefix + "XXXXXX")).string();
    // Without the check of ec, a missing temporary folder would leave a relative pattern and make
    // the folder in the working directory.
    if (!ec && ::mkdtemp(pattern.data()) != nullptr) path_ = pattern + "/";
}

ScratchFolder::~ScratchFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}
