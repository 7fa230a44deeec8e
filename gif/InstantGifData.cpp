#include "gif/InstantGifData.h"

#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/TextureCache.h"
#include "gif/GIFMovieData.h"

#include <cstdio>
#include <vector>

uint32_t InstantGifData::nextInstanceNumber() {
    // Main thread only, like every scene-graph call.
    static uint32_t counter = 0;
    const uint32_t next = counter + 1 == 0xFFFFFFFFu ? 0 : counter + 1;
    counter = next;
    return next;
}

InstantGifData::InstantGifData() : instance_(nextInstanceNumber()) {}

InstantGifData::~InstantGifData() {
    movie_.reset();
    engine::Director::instance().getTextureCache()->removeTextureForKey(getGifFrameName(0));
}

std::shared_ptr<InstantGifData> InstantGifData::create(const char* path) {
    auto sprite = std::make_shared<InstantGifData>();
    if (!sprite->init(path))
        return nullptr;
    return sprite;
}

bool InstantGifData::hasGifName(const std::string& path) {
    const size_t n = path.size();
    return n >= 4 && path[n - 4] == '.' && (path[n - 3] == 'g' || path[n - 3] == 'G') &&
           (path[n - 2] == 'i' || path[n - 2] == 'I') && path[n - 1] == 'f';
}

bool InstantGifData::init(const char* path) {
    if (path == nullptr || !hasGifName(path) || !Sprite::init())
        return false;
    name_ = engine::Files::instance().fullPathForFilename(path);
    auto movie = std::make_unique<GIFMovieData>();
    if (!movie->init(name_.c_str()))
        return false;
    movie_ = std::move(movie);
    if (movie_->imageCount() < 1)
        return false;
    if (movie_->imageCount() > 1)
        scheduleUpdate();
    movie_->setTime(0);
    // A first frame that cannot be composed (an empty screen) leaves nothing
    // to show, so the caller's text fallback is the better picture.
    std::shared_ptr<engine::Texture> first = createTexture(movie_->bitmap(), 0, false);
    if (!first)
        return false;
    setTexture(std::move(first));
    return true;
}

void InstantGifData::updateGif(uint32_t ms) {
    if (!movie_ || !movie_->appendTime(ms))
        return;
    setTexture(createTexture(movie_->bitmap(), 0, false));
}

std::string InstantGifData::getGifFrameName(int) const {
    const std::string suffix = "_instant_" + std::to_string(instance_);
    return name_ + suffix;
}
