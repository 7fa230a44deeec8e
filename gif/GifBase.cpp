/*
 * Passes frame time on to updateGif and publishes composed canvases as textures. The key ignores
 * the index here, so successive frames replace one another in the cache unless a subclass
 * overrides it.
 */
#include "gif/GifBase.h"

#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "gif/Bitmap.h"

std::string GifBase::getGifFrameName(int) const {
    return name_;
}

void GifBase::update(float dt) {
    // Exactly 1.0 still counts, as 1000 ms; 0.0166 becomes 16, the fraction being dropped.
    if (dt > kLongestFrameSeconds || dt < 0.0f) return;
    updateGif(static_cast<uint32_t>(dt * 1000.0f));
}

std::shared_ptr<engine::Texture> GifBase::createTexture(Bitmap* bitmap, int index, bool useCache) {
    engine::TextureCache& cache = *engine::Director::instance().getTextureCache();
    const std::string key = getGifFrameName(index);
    if (useCache) {
        if (auto cached = cache.getTextureForKey(key)) return cached;
    }
    if (bitmap == nullptr || index == -1 || !bitmap->isValid()) return nullptr;
    engine::Image image;
    const auto* bytes = reinterpret_cast<const uint8_t*>(bitmap->getRGBA());
    if (!image.initWithRawData(bytes, static_cast<size_t>(bitmap->getByteLength()), bitmap->width(), bitmap->height()))
        return nullptr;
    // Removed only once the image is built, so a failure above leaves the old texture cached.
    cache.removeTextureForKey(key);
    return cache.addImage(image, key);
}
