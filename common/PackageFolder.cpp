/*
 * Takes the executable's own path as the starting point, so the working directory plays no part
 * while /proc/self/exe can be read.
 */
#include "common/PackageFolder.h"

#include "common/FolderPath.h"

#include <filesystem>
#include <system_error>

namespace common {

std::string PackageFolder::programFolder(const std::string& argv0) {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) return self.parent_path().string();
    if (argv0.empty()) return {};
    return std::filesystem::absolute(argv0, ec).parent_path().string();
}

std::string PackageFolder::besideProgram(const std::string& programFolder) {
    const std::filesystem::path beside = std::filesystem::path(programFolder) / "package";
    std::error_code ec;
    if (std::filesystem::is_directory(beside, ec)) return beside.string();
    // Folded as text without looking at the disk: /usr/bin joined with ../share/quillora becomes
    // /usr/share/quillora, whether or not that exists.
    return (std::filesystem::path(programFolder) / QUILLORA_BIN_TO_PACKAGE).lexically_normal().string();
}

std::string PackageFolder::defaultPath() {
    return withSlash(besideProgram(programFolder()));
}

} // namespace common
