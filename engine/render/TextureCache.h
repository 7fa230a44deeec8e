#pragma once
// Textures by key (resolved file path or a caller's key). Synchronous loads
// decode on the caller's thread; asynchronous loads decode on a few loader
// threads and complete on the main thread through the scheduler's queue, in
// the order they were requested whichever decoder finished first.

#include "engine/render/Texture.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

class Image;
class Scheduler;

class TextureCache {
public:
    using AsyncCallback = std::function<void(std::shared_ptr<Texture>)>;

    /// Threads decoding asynchronous loads. PNG decoding is the bulk of
    /// start-up and the main thread mostly waits for it, so a few decoders
    /// share it. Even on two cores four do better than two: the decoders then
    /// get the larger share of the time the main thread also wants.
    static constexpr size_t kLoaderThreads = 4;

    /// Decodes an image file to RGBA32 pixels, on any thread (no renderer
    /// involved); null when it is no regular file or does not decode (reported).
    static SurfacePtr decodeFile(const std::string& fullPath);
    /// The RGBA32 pixels of `image` as a surface, on any thread; null for an
    /// empty image or when the surface cannot be made (reported).
    static SurfacePtr surfaceOf(const Image& image);

    explicit TextureCache(Scheduler& mainThreadQueue);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    /// The texture of a file (cached); null when it cannot be loaded (reported).
    std::shared_ptr<Texture> addImage(const std::string& path);
    /// Loads on the loader thread; `callback` runs on the main thread with the
    /// texture, or with null when loading failed.
    void addImageAsync(const std::string& path, AsyncCallback callback);
    /// Makes a texture of an image and caches it under `key` (replacing any).
    std::shared_ptr<Texture> addImage(const Image& image, const std::string& key);
    /// The cached texture for a key or path, or null.
    std::shared_ptr<Texture> getTextureForKey(const std::string& key) const;
    void removeTextureForKey(const std::string& key);
    void removeAllTextures();
    /// Async loads not yet handed to the main-thread queue.
    size_t pendingAsyncLoads() const;
    /// Blocks until the loader threads are idle and every completion is queued.
    void waitForAsyncLoads();

private:
    struct Request {
        std::string fullPath;
        AsyncCallback callback;
        uint64_t sequence = 0;
    };
    struct Decoded {
        Request request;
        SurfacePtr surface;
        bool skipped = false; // already loaded on the main thread: not decoded again
    };
    std::string keyFor(const std::string& path) const;
    void startLoadersLocked();
    void loaderLoop();
    void queueCompletionsInOrderLocked();
    void completeOnMainThread(const std::string& fullPath, SurfacePtr surface, bool skipped, AsyncCallback callback);

    Scheduler& mainThreadQueue_;
    std::unordered_map<std::string, std::shared_ptr<Texture>> textures_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Request> queue_;
    // Files the main thread has loaded itself, readable by the loaders.
    std::unordered_set<std::string> loadedOnMainThread_;
    // Decoded out of order, waiting until every earlier request is decoded.
    std::unordered_map<uint64_t, Decoded> decoded_;
    uint64_t nextSequence_ = 0;
    uint64_t nextToComplete_ = 0;
    size_t inFlight_ = 0; // taken by a loader and not yet handed to the main thread
    bool stopping_ = false;
    std::vector<std::thread> loaders_;
};

} // namespace engine
