/*
 * Keeps textures by key and fills the map from files or in-memory images. An asynchronous request
 * is numbered and queued, decoded by a loader thread, parked in decoded_ until its number is due,
 * and then posted to the main-thread queue, where the texture is stored and the callback runs. The
 * loaders stay away from textures_, which is used without relying on the lock; mutex_ guards the
 * queue, the counters, the parked results and loadedOnMainThread_.
 */
#include "engine/render/TextureCache.h"

#include "common/Log.h"
#include "engine/render/Image.h"
#include "engine/scene/Scheduler.h"
#include "engine/services/Files.h"

#include <SDL_image.h>

#include <cstring>

namespace engine {

namespace {

// Marking the texture as coming from a file makes getInspectName show the base name instead of the
// full path.
std::shared_ptr<Texture> textureFromFile(SurfacePtr surface, const std::string& fullPath) {
    auto texture = Texture::createWithSurface(std::move(surface), fullPath);
    if (texture) texture->setFromFile(true);
    return texture;
}

} // namespace

SurfacePtr TextureCache::decodeFile(const std::string& fullPath) {
    // Read through the file service, not by the decoder: it refuses a FIFO or
    // a device without blocking on it, and files beyond any sane size.
    std::string error;
    const auto bytes = Files::readRegularFile(fullPath, Files::kMaxFileBytes, error);
    if (!bytes) {
        common::logWarning("engine") << "cannot load image " << fullPath << ": " << error;
        return nullptr;
    }
    // SDL_RWFromConstMem does not copy, so `bytes` must outlive the decode; the final 1 makes
    // IMG_Load_RW close the stream, on failure too.
    SurfacePtr loaded(IMG_Load_RW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1));
    if (!loaded) {
        common::logWarning("engine") << "cannot load image " << fullPath << ": " << IMG_GetError();
        return nullptr;
    }
    // Converting here keeps that work on the loader thread: createWithSurface then finds RGBA32
    // and has nothing to convert.
    if (loaded->format->format == SDL_PIXELFORMAT_RGBA32) return loaded;
    SurfacePtr converted(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!converted) common::logWarning("engine") << "cannot convert image " << fullPath << ": " << SDL_GetError();
    return converted;
}

SurfacePtr TextureCache::surfaceOf(const Image& image) {
    if (!image.isValid()) return nullptr;
    SurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormat(0, image.getWidth(), image.getHeight(), 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface) {
        common::logWarning("engine") << "cannot make a surface of " << image.getWidth() << "x" << image.getHeight()
                                     << ": " << SDL_GetError();
        return nullptr;
    }
    // Image rows are packed at four bytes a pixel, while a surface row may be padded up to its
    // pitch, so rows are copied one by one.
    const size_t rowBytes = static_cast<size_t>(image.getWidth()) * 4;
    for (int y = 0; y < image.getHeight(); ++y) {
        std::memcpy(static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch,
                    image.getData().data() + static_cast<size_t>(y) * rowBytes, rowBytes);
    }
    return surface;
}

TextureCache::TextureCache(Scheduler& mainThreadQueue) : mainThreadQueue_(mainThreadQueue) {}

TextureCache::~TextureCache() {
    {
        // Set under the lock so that a loader between testing its condition and going to sleep
        // cannot miss the wake-up.
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    // A decode in progress is finished first, as the loaders use this object's members. Requests
    // still in the queue are dropped without a callback.
    for (auto& loader : loaders_) {
        if (loader.joinable()) loader.join();
    }
}

std::string TextureCache::keyFor(const std::string& path) const {
    return Files::instance().fullPathForFilename(path);
}

std::shared_ptr<Texture> TextureCache::addImage(const std::string& path) {
    if (path.empty()) return nullptr;
    // The key as given is tried first, which finds added images and full paths without resolving
    // anything.
    if (auto it = textures_.find(path); it != textures_.end()) return it->second;
    const std::string key = keyFor(path);
    if (auto it = textures_.find(key); it != textures_.end()) return it->second;
    // A failed load is not cached, so the next call tries the file again.
    auto texture = textureFromFile(decodeFile(key), key);
    if (texture) {
        textures_[key] = texture;
        // A request for it may be queued already (a scene asks for all its
        // images, then loads one of them at once): no need to decode it twice.
        std::lock_guard<std::mutex> lock(mutex_);
        loadedOnMainThread_.insert(key);
    }
    return texture;
}

void TextureCache::addImageAsync(const std::string& path, AsyncCallback callback) {
    // An empty path is queued like the others: no file is decoded for it and its callback receives
    // null.
    const std::string key = path.empty() ? std::string() : keyFor(path);
    std::unique_lock<std::mutex> lock(mutex_);
    if (auto it = textures_.find(key); !key.empty() && it != textures_.end()) {
        // Already loaded: still answer on a later frame, like any async load.
        auto texture = it->second;
        // Counted as in flight while the lock is released, so waitForAsyncLoads cannot return
        // before this completion is posted.
        ++inFlight_;
        lock.unlock();
        mainThreadQueue_.performFunctionInMainThread([callback, texture] {
            if (callback) callback(texture);
        });
        lock.lock();
        --inFlight_;
        idle_.notify_all();
        return;
    }
    // Numbers run without gaps, and completion waits for each in turn: a request that never
    // reached decoded_ would hold back all later ones.
    queue_.push_back(Request{key, std::move(callback), nextSequence_++});
    startLoadersLocked();
    wake_.notify_one();
}

// Call with mutex_ held. New threads block on it until the caller lets go, then find the queued
// request even if they missed the notification.
void TextureCache::startLoadersLocked() {
    // Started on first use, so a run that never loads asynchronously pays nothing.
    if (!loaders_.empty()) return;
    for (size_t i = 0; i < kLoaderThreads; ++i) loaders_.emplace_back([this] { loaderLoop(); });
}

void TextureCache::loaderLoop() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_) return;
        Request request = std::move(queue_.front());
        queue_.pop_front();
        // Raised under the same lock as the pop, so the pending count never drops while a request
        // changes hands.
        ++inFlight_;
        const bool skipped = loadedOnMainThread_.count(request.fullPath) > 0;
        // Decoding runs unlocked, which lets the loaders work in parallel and the main thread go
        // on queueing.
        lock.unlock();
        SurfacePtr surface = request.fullPath.empty() || skipped ? nullptr : decodeFile(request.fullPath);
        lock.lock();
        // Copied out first because the next statement moves from `request`, and argument
        // evaluation order is not fixed.
        const uint64_t sequence = request.sequence;
        decoded_.emplace(sequence, Decoded{std::move(request), std::move(surface), skipped});
        queueCompletionsInOrderLocked();
    }
}

void TextureCache::queueCompletionsInOrderLocked() {
    // Completions go out under the lock, so two loaders cannot interleave them.
    bool queued = false;
    // If request 2 is decoded before 0 and 1, it stays parked, still counted in inFlight_. When 0
    // arrives it goes out alone; when 1 arrives, 1 and 2 go out together.
    for (auto it = decoded_.find(nextToComplete_); it != decoded_.end(); it = decoded_.find(nextToComplete_)) {
        Decoded done = std::move(it->second);
        decoded_.erase(it);
        ++nextToComplete_;
        completeOnMainThread(done.request.fullPath, std::move(done.surface), done.skipped,
                             std::move(done.request.callback));
        --inFlight_;
        queued = true;
    }
    if (queued) idle_.notify_all();
}

void TextureCache::completeOnMainThread(const std::string& fullPath, SurfacePtr surface, bool skipped,
                                        AsyncCallback callback) {
    // std::function needs a copyable callable: the surface travels in a shared holder.
    auto pixels = std::make_shared<SurfacePtr>(std::move(surface));
    mainThreadQueue_.performFunctionInMainThread([this, fullPath, pixels, skipped, callback] {
        std::shared_ptr<Texture> texture;
        // Two requests for one file may both be decoded: the first to complete stores its texture,
        // the second finds it here and its own pixels are dropped.
        if (auto it = textures_.find(fullPath); it != textures_.end()) {
            texture = it->second;
        } else if (*pixels) {
            texture = textureFromFile(std::move(*pixels), fullPath);
            if (texture) textures_[fullPath] = texture;
        } else if (skipped) {
            // Removed from the cache since the loader skipped it: load it now.
            texture = addImage(fullPath);
        }
        if (callback) callback(texture);
    });
}

std::shared_ptr<Texture> TextureCache::addImage(const Image& image, const std::string& key) {
    if (!image.isValid() || key.empty()) {
        common::logWarning("engine") << "cannot add an empty image under key '" << key << "'";
        return nullptr;
    }
    SurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormat(0, image.getWidth(), image.getHeight(), 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface) {
        common::logWarning("engine") << "cannot make a surface for '" << key << "': " << SDL_GetError();
        return nullptr;
    }
    const auto* src = image.getData().data();
    auto* dst = static_cast<uint8_t*>(surface->pixels);
    const size_t row = static_cast<size_t>(image.getWidth()) * 4;
    for (int y = 0; y < image.getHeight(); ++y) {
        std::memcpy(dst + static_cast<size_t>(y) * surface->pitch, src + static_cast<size_t>(y) * row, row);
    }
    auto texture = Texture::createWithSurface(std::move(surface), key);
    // Replaces only the cache's entry; holders of the earlier texture keep it alive through their
    // shared_ptr.
    if (texture) textures_[key] = texture;
    return texture;
}

std::shared_ptr<Texture> TextureCache::getTextureForKey(const std::string& key) const {
    if (auto it = textures_.find(key); it != textures_.end()) return it->second;
    if (auto it = textures_.find(keyFor(key)); it != textures_.end()) return it->second;
    return nullptr;
}

void TextureCache::removeTextureForKey(const std::string& key) {
    const std::string fullPath = keyFor(key);
    // The resolved path is erased only when nothing was stored under the key as given.
    if (textures_.erase(key) == 0) textures_.erase(fullPath);
    std::lock_guard<std::mutex> lock(mutex_);
    // Without forgetting the mark, a loader would skip the file and leave its decoding to the main
    // thread.
    loadedOnMainThread_.erase(key);
    loadedOnMainThread_.erase(fullPath);
}

void TextureCache::removeAllTextures() {
    // Textures still held elsewhere live on; a later load of the same path makes a separate one.
    textures_.clear();
    std::lock_guard<std::mutex> lock(mutex_);
    loadedOnMainThread_.clear();
}

size_t TextureCache::pendingAsyncLoads() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return queue_.size() + inFlight_;
}

void TextureCache::waitForAsyncLoads() {
    std::unique_lock<std::mutex> lock(mutex_);
    // Returns once completions are posted; their callbacks may still be waiting to run on the main
    // thread.
    idle_.wait(lock, [this] { return queue_.empty() && inFlight_ == 0; });
}

} // namespace engine
