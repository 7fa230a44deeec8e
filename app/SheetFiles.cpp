/*
 * Resolves a path stored in a record to a file directly in the writable directory, and shows or
 * deletes sheets only through that result. sheetFileOf comes first, and an empty string from it
 * stops the steps after it. Loading and deleting use the same resolved string, so it also serves
 * as the texture cache key they share. New names come from sheetName, which gets its number source
 * and its taken test as arguments and touches no files itself.
 */
#include "app/SheetFiles.h"

#include "app/DateUtils.h"
#include "app/SheetThumbnails.h"
#include "data/SheetPath.h"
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
    // The longest result, with a 20-character seconds value and an 11-character number, takes 42
    // characters plus the terminator, so 64 never cuts a name short.
    char name[64];
    std::snprintf(name, sizeof name, "image_%lld_%d.png", seconds, number);
    return name;
}

std::string resolvedWritableDir() {
    std::error_code ec;
    const std::filesystem::path dir = std::filesystem::canonical(engine::Files::instance().getWritablePath(), ec);
    // A directory that does not exist ends here; the empty result makes sheetFileOf return empty
    // too.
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
    // Starts at 101, beyond what newSheetName can draw, and ends only once isTaken returns false.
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
        // lstat does not follow links, so a dangling link also counts as taken.
        return ::lstat(files.writablePathFor(name).c_str(), &info) == 0;
    };
    return sheetName(
        seconds, [] { return std::rand() % 100 + 1; }, taken);
}

std::string SheetFiles::sheetFileOf(const std::string& path) {
    const std::string writable = resolvedWritableDir();
    if (writable.empty()) return {};
    return SheetPath::fileInFolder(writable, path);
}

bool SheetFiles::isSheetFile(const std::string& path) {
    return !sheetFileOf(path).empty();
}

std::shared_ptr<engine::Sprite> SheetFiles::createSheetSprite(const std::string& path) {
    const std::string file = sheetFileOf(path);
    if (file.empty()) return nullptr;
    auto texture = engine::Director::instance().getTextureCache()->addImage(file);
    if (!texture) return nullptr;
    return engine::Sprite::createWithTexture(texture);
}

bool SheetFiles::removeSheet(const std::string& path) {
    const std::string file = sheetFileOf(path);
    if (file.empty()) return false;
    // Dropped before the unlink, so the cached texture goes even when the unlink fails; the
    // thumbnail goes only after it succeeded.
    engine::Director::instance().getTextureCache()->removeTextureForKey(file);
    if (::unlink(file.c_str()) != 0) {
        std::perror(file.c_str());
        return false;
    }
    SheetThumbnails::removeThumbnail(file);
    return true;
}

void SheetFiles::removeUnreferencedSheets(SqliteManager& records, const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
        const std::string name = SheetPath::sheetNameOf(path);
        // A count that fails keeps the file: a sheet is never removed on a guess.
        if (!name.empty() && records.countSheetRowsNaming(name) == 0) removeSheet(path);
    }
}
