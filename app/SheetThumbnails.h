#pragma once
// Small pictures of the handwriting sheets for the screens that list many of
// them: a sheet is full-window and costs megabytes as a texture, its
// thumbnail (half its size each way) a fraction. Thumbnails are made once,
// from the sheet, into the thumbnails folder of the writable directory (never
// into the package), and made again when the sheet is newer than its
// thumbnail. Making and reading them happens off the main thread, one at a
// time in the order asked, and only for the sprites a screen asks for: the
// cards near the view.

#include "engine/render/Texture.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace engine {
class Sprite;
} // namespace engine

class SheetThumbnails {
public:
    /// A thumbnail is the sheet's size divided by this on each side.
    static constexpr int kScaleDown = 2;
    /// The name every thumbnail's texture goes by (what a script's `img` finds).
    static constexpr const char* kTextureName = "sheet-thumbnail";

    SheetThumbnails();
    /// Loads not yet shown are dropped.
    ~SheetThumbnails();
    SheetThumbnails(const SheetThumbnails&) = delete;
    SheetThumbnails& operator=(const SheetThumbnails&) = delete;

    /// Where the thumbnail of the sheet at `sheetPath` is kept.
    static std::string thumbnailPath(const std::string& sheetPath);
    /// Removes the thumbnail of a sheet (after the sheet was removed); true when one was there.
    static bool removeThumbnail(const std::string& sheetPath);

    /// Loads the thumbnail of the sheet at `sheetPath` (a sheet file of the
    /// writable directory, else nothing happens) and shows it in `sprite` on
    /// a later frame, unless the sprite is gone or released by then.
    void show(const std::string& sheetPath, const std::shared_ptr<engine::Sprite>& sprite);
    /// Lets go of the sprite's picture and of its load if it is not done.
    void release(engine::Sprite& sprite);
    /// For a list's near-view callback: show() while the sprite's card is
    /// near the view, release() once it is far; nothing when it is gone.
    void follow(const std::string& sheetPath, const std::weak_ptr<engine::Sprite>& sprite, bool near);
    /// Number of loads asked for and not yet shown or dropped.
    size_t pending() const { return wanted_.size(); }

private:
    struct Queue;
    struct Wanted {
        uint64_t ticket = 0;
        std::weak_ptr<engine::Sprite> sprite;
    };
    void arrived(engine::Sprite* key, uint64_t ticket, const std::shared_ptr<engine::SurfacePtr>& surface);

    std::shared_ptr<Queue> queue_;
    std::map<engine::Sprite*, Wanted> wanted_;
    uint64_t nextTicket_ = 1;
};
