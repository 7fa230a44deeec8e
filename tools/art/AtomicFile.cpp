#include "tools/art/AtomicFile.h"

#include "tools/contentlib/AtomicWrite.h"
#include "tools/contentlib/ContentError.h"

namespace art {

// The art tools report errors as text; the writing itself is the content
// tools' one implementation.

std::string AtomicFile::temporaryPathFor(const std::string& path)
{
    return content::AtomicWrite::temporaryFor(path);
}

std::string AtomicFile::write(const std::string& path, const std::string& contents)
{
    try {
        content::AtomicWrite::writeFile(path, contents);
    } catch (const content::ContentError& error) {
        return error.what();
    }
    return {};
}

std::string AtomicFile::commit(const std::string& temporary, const std::string& path)
{
    try {
        content::AtomicWrite::commit(temporary, path);
    } catch (const content::ContentError& error) {
        return error.what();
    }
    return {};
}

} // namespace art
