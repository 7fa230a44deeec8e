#include "app/SheetThumbnails.h"

#include "app/SheetFiles.h"
#include "common/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "engine/services/BackgroundWork.h"
#include "engine/services/Files.h"
#include "engine/ui/Sprite.h"

#include <algorithm>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>

namespace {

constexpr const char* kFolder = "thumbnails";

// True when the thumbnail is there and not older than its sheet.
bool isFresh(const std::string& thumbnail, const std::string& sheet) {
    std::error_code ec;
    const auto made = std::filesystem::last_write_time(thumbnail, ec);
    if (ec) return false;
    const auto written = std::filesystem::last_write_time(sheet, ec);
    return !ec && made >= written;
}

// The thumbnail's pixels: from its file while that is fresh, else made from
// the sheet and kept in the file. When the file cannot be written (a full
// disk) the thumbnail is shown all the same, so no saved sheet looks lost;
// null when the sheet does not decode.
engine::SurfacePtr thumbnailOf(const std::string& sheet, const std::string& thumbnail) {
    if (isFresh(thumbnail, sheet))
        if (engine::SurfacePtr kept = engine::TextureCache::decodeFile(thumbnail)) return kept;
    engine::Image full;
    if (!full.initWithImageFile(sheet)) return nullptr;
    const engine::Image small = full.resized(std::max(1, full.getWidth() / SheetThumbnails::kScaleDown),
                                             std::max(1, full.getHeight() / SheetThumbnails::kScaleDown));
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(thumbnail).parent_path(), ec);
    if (!small.saveToFile(thumbnail, engine::Image::PngEncoding::Fast))
        common::logWarning("thumbnails") << "cannot keep the thumbnail of " << sheet << "; it is shown unkept";
    return engine::TextureCache::surfaceOf(small);
}

} // namespace

// The loads waiting for the worker, shared with it so that the screen may go first.
struct SheetThumbnails::Queue {
    struct Job {
        std::string sheet;
        std::string thumbnail;
        engine::Sprite* key = nullptr;
        uint64_t ticket = 0;
    };
    std::mutex mutex;
    std::deque<Job> jobs;
    bool working = false;
    // The screen's side; cleared when the screen goes, so late results find nobody.
    SheetThumbnails* owner = nullptr;

    // Runs the jobs in turn until none is left; one worker at a time.
    static void work(const std::shared_ptr<Queue>& queue) {
        engine::Scheduler* mainThread = engine::Director::instance().getScheduler();
        for (;;) {
            Job job;
            {
                std::lock_guard<std::mutex> lock(queue->mutex);
                if (queue->jobs.empty() || !queue->owner) {
                    queue->jobs.clear();
                    queue->working = false;
                    return;
                }
                job = std::move(queue->jobs.front());
                queue->jobs.pop_front();
            }
            // Shared, as the queued function must be copyable; the main thread takes it over.
            auto surface = std::make_shared<engine::SurfacePtr>(thumbnailOf(job.sheet, job.thumbnail));
            if (!*surface) common::logWarning("thumbnails") << "cannot make the thumbnail of " << job.sheet;
            mainThread->performFunctionInMainThread([queue, job, surface] {
                std::lock_guard<std::mutex> lock(queue->mutex);
                if (queue->owner) queue->owner->arrived(job.key, job.ticket, surface);
            });
        }
    }
};

SheetThumbnails::SheetThumbnails() : queue_(std::make_shared<Queue>()) {
    queue_->owner = this;
}

SheetThumbnails::~SheetThumbnails() {
    std::lock_guard<std::mutex> lock(queue_->mutex);
    queue_->owner = nullptr;
    queue_->jobs.clear();
}

std::string SheetThumbnails::thumbnailPath(const std::string& sheetPath) {
    const std::string name = std::filesystem::path(sheetPath).filename().string();
    return engine::Files::instance().writablePathFor(std::string(kFolder) + "/" + name);
}

bool SheetThumbnails::removeThumbnail(const std::string& sheetPath) {
    std::error_code ec;
    return std::filesystem::remove(thumbnailPath(sheetPath), ec);
}

void SheetThumbnails::show(const std::string& sheetPath, const std::shared_ptr<engine::Sprite>& sprite) {
    // The row's stored path may name the folder the records were copied from.
    const std::string sheet = sprite ? SheetFiles::sheetFileOf(sheetPath) : std::string();
    if (sheet.empty()) return;
    const uint64_t ticket = nextTicket_++;
    wanted_[sprite.get()] = Wanted{ticket, sprite};
    bool start = false;
    {
        std::lock_guard<std::mutex> lock(queue_->mutex);
        queue_->jobs.push_back(Queue::Job{sheet, thumbnailPath(sheet), sprite.get(), ticket});
        start = !queue_->working;
        queue_->working = true;
    }
    if (!start) return;
    // Counted as background work, so a headless run settles only once the pictures are in.
    auto queue = queue_;
    if (!engine::BackgroundWork::instance().run([queue] { Queue::work(queue); })) {
        std::lock_guard<std::mutex> lock(queue_->mutex);
        queue_->working = false;
        queue_->jobs.clear();
        wanted_.clear();
    }
}

void SheetThumbnails::release(engine::Sprite& sprite) {
    wanted_.erase(&sprite);
    sprite.setTexture(std::shared_ptr<engine::Texture>());
    std::lock_guard<std::mutex> lock(queue_->mutex);
    auto& jobs = queue_->jobs;
    jobs.erase(std::remove_if(jobs.begin(), jobs.end(), [&](const Queue::Job& job) { return job.key == &sprite; }),
               jobs.end());
}

void SheetThumbnails::follow(const std::string& sheetPath, const std::weak_ptr<engine::Sprite>& sprite, bool near) {
    const std::shared_ptr<engine::Sprite> shown = sprite.lock();
    if (!shown) return;
    if (near)
        show(sheetPath, shown);
    else
        release(*shown);
}

void SheetThumbnails::arrived(engine::Sprite* key, uint64_t ticket,
                              const std::shared_ptr<engine::SurfacePtr>& surface) {
    const auto it = wanted_.find(key);
    if (it == wanted_.end() || it->second.ticket != ticket) return;
    std::shared_ptr<engine::Sprite> sprite = it->second.sprite.lock();
    wanted_.erase(it);
    if (!sprite || !surface || !*surface) return;
    // Not kept in the texture cache: the picture goes with the card's sprite.
    sprite->setTexture(engine::Texture::createWithSurface(std::move(*surface), SheetThumbnails::kTextureName));
}
