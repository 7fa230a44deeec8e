/*
 * Converts the bytes to a string for content::AtomicWrite and turns a ContentError into a false
 * return with its text; other exceptions pass through to the caller.
 */
#include "tools/strokegif/AtomicFile.h"

#include "tools/contentlib/AtomicWrite.h"
#include "tools/contentlib/ContentError.h"

namespace strokegif {

bool AtomicFile::write(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error)
{
    try {
        content::AtomicWrite::writeFile(path, std::string(bytes.begin(), bytes.end()));
    } catch (const content::ContentError& failure) {
        error = failure.what();
        return false;
    }
    return true;
}

} // namespace strokegif
