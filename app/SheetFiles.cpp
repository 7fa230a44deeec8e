#include "app/SheetFiles.h"

#include "app/DateUtils.h"
#include "app/SheetThumbnails.h"
#include "data/SqliteManager.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/services/Files.h"
#include "engine/ui/Sprite.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kRandomDraws = 100;

std::string formatName(long long seconds, int number) {
    char name[64];
    std::snprintf(name, sizeof name, "image_%lld_%d.png", seconds, number);
    return name;
}

// The path with "." and ".." resolved and every symbolic link in its folders
// followed, so that "../" or a linked folder cannot lead outside; the file
// itself stays unresolved (a link there is not a regular file).
std::string resolvedFolderPath(const std::string& path) {
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(path, ec).lexically_normal();
    if (ec || !absolute.has_filename()) return {};
    const std::filesystem::path folder = std::filesystem::canonical(absolute.parent_path(), ec);
    if (ec) return {};
    return (folder / absolute.filename()).string();
}

std::string resolvedWritableDir() {
    std::error_code ec;
    const std::filesystem::path dir = std::filesystem::canonical(engine::Files::instance().getWritablePath(), ec);
    if (ec) return {};
    std::string text = dir.string();
    if (text.empty() || text.back() != '/') text.push_back('/');
    return text;
}

} // namespace

std::string SheetFiles::sheetName(long long seconds, const std::function<int()>& draw,
                                  const std::function<bool(const std::string&)>& isTaken) {
    for (int attempt = 0; attempt < kRandomDraws; ++attempt) {
        std::string name = formatName(seconds, draw());
        if (!isTaken(name)) return name;
    }
    for (int number = kRandomDraws + 1;; ++number) {
        std::string name = formatName(seconds, number);
        if (!isTaken(name)) return name;
    }
}

std::string SheetFiles::newSheetName() {
    const auto seconds = static_cast<long long>(DateUtils::getMillSecond());
    const engine::Files& files = engine::Files::instance();
    auto taken = [&files](const std::string& name) {
        struct stat info {};
        return ::lstat(files.writablePathFor(name).c_str(), &info) == 0;
    };
    return sheetName(
        seconds, [] { return std::rand() % 100 + 1; }, taken);
}

bool SheetFiles::isSheetFile(const std::string& path) {
    if (path.empty()) return false;
    const std::string resolved = resolvedFolderPath(path);
    const std::string writable = resolvedWritableDir();
    if (resolved.empty() || writable.empty() || resolved.compare(0, writable.size(), writable) != 0) return false;
    struct stat info {};
    return ::lstat(resolved.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::shared_ptr<engine::Sprite> SheetFiles::createSheetSprite(const std::string& path) {
    if (!isSheetFile(path)) return nullptr;
    auto texture = engine::Director::instance().getTextureCache()->addImage(path);
    if (!texture) return nullptr;
    return engine::Sprite::createWithTexture(texture);
}

bool SheetFiles::removeSheet(const std::string& path) {
    if (!isSheetFile(path)) return false;
    engine::Director::instance().getTextureCache()->removeTextureForKey(path);
    const std::string resolved = resolvedFolderPath(path);
    if (::unlink(resolved.c_str()) != 0) {
        std::perror(resolved.c_str());
        return false;
    }
    SheetThumbnails::removeThumbnail(resolved);
    return true;
}

void SheetFiles::removeUnreferencedSheets(SqliteManager& records, const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
        bool referenced = false;
        for (const char* table : {"t_font_game560", "t_writefont_game626"}) {
            const std::string sql = std::string("select id from ") + table + " where file_path=? limit 1";
            referenced = referenced || !records.searchData(sql, {path}).empty();
        }
        if (!referenced) removeSheet(path);
    }
}
