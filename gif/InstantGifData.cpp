/*
 * Plays one GIF file as a sprite, giving it a new texture when the movie reports that another
 * frame is due. create hands out an object only after init has loaded the movie and shown its
 * first frame. While playing, updateGif scales the elapsed time and pushes it into the movie; the
 * step and stroke calls instead work out a time and go through seek, which pauses first. Both
 * paths share the movie's current frame, which strokesFinished compares with the stroke end frames
 * collected in init.
 */
#include "gif/InstantGifData.h"

#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/services/Files.h"
#include "gif/GIFMovieData.h"

#include <algorithm>
#include <cstdio>
#include <vector>

// The first sprite gets 1. 0xFFFFFFFF is skipped, so 0xFFFFFFFE is followed by 0.
uint32_t InstantGifData::nextInstanceNumber() {
    // Main thread only, like every scene-graph call.
    static uint32_t counter = 0;
    const uint32_t next = counter + 1 == 0xFFFFFFFFu ? 0 : counter + 1;
    counter = next;
    return next;
}

InstantGifData::InstantGifData() : instance_(nextInstanceNumber()) {}

// The key is rebuilt from name_ and instance_, so neither may change once a texture exists.
InstantGifData::~InstantGifData() {
    movie_.reset();
    engine::Director::instance().getTextureCache()->removeTextureForKey(getGifFrameName(0));
}

std::shared_ptr<InstantGifData> InstantGifData::create(const char* path) {
    auto sprite = std::make_shared<InstantGifData>();
    if (!sprite->init(path)) return nullptr;
    return sprite;
}

bool InstantGifData::hasGifName(const std::string& path) {
    const size_t n = path.size();
    return n >= 4 && path[n - 4] == '.' && (path[n - 3] == 'g' || path[n - 3] == 'G') &&
           (path[n - 2] == 'i' || path[n - 2] == 'I') && path[n - 1] == 'f';
}

bool InstantGifData::init(const char* path) {
    // The null test comes first because hasGifName builds a std::string from path.
    if (path == nullptr || !hasGifName(path) || !Sprite::init()) return false;
    name_ = engine::Files::instance().fullPathForFilename(path);
    auto movie = std::make_unique<GIFMovieData>();
    if (!movie->init(name_.c_str())) return false;
    movie_ = std::move(movie);
    if (movie_->imageCount() < 1) return false;
    followPlaying();
    // Kept as frame indexes, so progress can be read from the frame shown without going back to
    // times.
    for (uint32_t end : movie_->strokeEndsMs()) strokeEndFrames_.push_back(movie_->frameAtTime(end));
    movie_->setTime(0);
    // A first frame that cannot be composed (an empty screen) leaves nothing
    // to show, so the caller's text fallback is the better picture.
    std::shared_ptr<engine::Texture> first = createTexture(movie_->bitmap(), 0, false);
    if (!first) return false;
    setTexture(std::move(first));
    return true;
}

void InstantGifData::updateGif(uint32_t ms) {
    if (!movie_ || !playing_) return;
    // Carry the fraction so that 0.5x over many short frames still adds up.
    const uint64_t scaled = static_cast<uint64_t>(ms) * static_cast<uint64_t>(speedPercent_) + scaledRemainder_;
    // At 50 percent, 17 ms gives 850: 8 ms pass and 50 is carried. The next 17 ms gives 900, so 9
    // ms pass and nothing is lost.
    scaledRemainder_ = static_cast<uint32_t>(scaled % 100);
    if (!movie_->appendTime(static_cast<uint32_t>(scaled / 100))) return;
    setTexture(createTexture(movie_->bitmap(), 0, false));
}

void InstantGifData::setPlaying(bool playing) {
    playing_ = playing;
    followPlaying();
}

void InstantGifData::followPlaying() {
    // Frames are asked for only while the animation moves: a paused one costs none.
    if (movie_ && movie_->imageCount() > 1 && playing_)
        scheduleUpdate();
    else
        unscheduleUpdate();
}

void InstantGifData::setSpeedPercent(int percent) {
    speedPercent_ = std::clamp(percent, 25, 400);
    scaledRemainder_ = 0;
}

void InstantGifData::seek(uint32_t ms) {
    setPlaying(false);
    scaledRemainder_ = 0;
    // When the time falls in the frame already drawn, the present texture stays.
    if (!movie_ || !movie_->setTime(ms)) return;
    if (auto texture = createTexture(movie_->bitmap(), 0, false)) setTexture(std::move(texture));
}

int InstantGifData::shownFrame() const {
    if (!movie_) return 0;
    return std::max(movie_->currentFrameIndex(), 0);
}

int InstantGifData::strokeCount() const {
    return static_cast<int>(strokeEndFrames_.size());
}

int InstantGifData::strokesFinished() const {
    const int frame = shownFrame();
    return static_cast<int>(
        std::count_if(strokeEndFrames_.begin(), strokeEndFrames_.end(), [frame](int end) { return end <= frame; }));
}

void InstantGifData::showStrokeEnd(int k) {
    if (strokeEndFrames_.empty()) return;
    // A k past the last stroke becomes the last one, which is why nextStroke can add 1 without a
    // check.
    const int stroke = std::clamp(k, 0, strokeCount());
    seek(stroke == 0 ? 0 : movie_->strokeEndsMs()[stroke - 1]);
}

void InstantGifData::stepFrames(int delta) {
    if (!movie_) return;
    const int frame = std::clamp(shownFrame() + delta, 0, movie_->imageCount() - 1);
    seek(static_cast<uint32_t>(movie_->frameEndMs(frame)));
}

void InstantGifData::nextStroke() {
    if (strokeEndFrames_.empty()) return stepFrames(1);
    showStrokeEnd(strokesFinished() + 1);
}

void InstantGifData::previousStroke() {
    if (strokeEndFrames_.empty()) return stepFrames(-1);
    const int finished = strokesFinished();
    // With stroke ends at frames 4, 9 and 15, frame 11 goes back to 9, while frame 9 itself goes
    // back to 4.
    const bool onItsEnd = finished > 0 && strokeEndFrames_[finished - 1] == shownFrame();
    showStrokeEnd(onItsEnd ? finished - 1 : finished);
}

engine::PlaybackState InstantGifData::inspectPlayback() const {
    return {playing_, speedPercent_, shownFrame(), strokesFinished(), strokeCount()};
}

std::string InstantGifData::getGifFrameName(int) const {
    const std::string suffix = "_instant_" + std::to_string(instance_);
    return name_ + suffix;
}
