/*
 * Reduces a stored path to its sheet name and looks for that name directly in a given folder, so
 * the folder part of the stored path has no influence on the result.
 */
#include "data/SheetPath.h"

#include "data/SheetRow.h"

#include <filesystem>
#include <sys/stat.h>

std::string SheetPath::sheetNameOf(const std::string& storedPath) {
    const size_t slash = storedPath.find_last_of('/');
    std::string name = slash == std::string::npos ? storedPath : storedPath.substr(slash + 1);
    return SheetRow::isSheetName(name) ? name : std::string();
}

std::string SheetPath::fileInFolder(const std::string& folder, const std::string& storedPath) {
    const std::string name = sheetNameOf(storedPath);
    if (name.empty() || folder.empty()) return {};
    std::string file = folder.back() == '/' ? folder + name : folder + "/" + name;
    struct stat info {};
    // lstat describes a link itself instead of its target, so a link fails the regular file test
    // even when it points to a real sheet.
    if (::lstat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return {};
    return file;
}

std::string SheetPath::nameInFolder(const std::string& folder, const std::string& storedPath) {
    return fileInFolder(folder, storedPath).empty() ? std::string() : sheetNameOf(storedPath);
}

std::string SheetPath::absoluteFolder(const std::string& folder) {
    std::error_code ec;
    // An empty folder stands for the current directory, and normalising removes "." and ".." parts
    // by text alone, without resolving links.
    std::string text = std::filesystem::absolute(folder.empty() ? "." : folder, ec).lexically_normal().string();
    if (ec) text = folder;
    if (text.empty() || text.back() != '/') text.push_back('/');
    return text;
}
