/*
 * Collects frame textures, from files or ready made, and derives from them the playing time that
 * Animate takes as its duration.
 */
#include "engine/actions/Animation.h"

#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

namespace engine {

std::shared_ptr<Animation> Animation::create() {
    return std::make_shared<Animation>();
}

std::shared_ptr<Animation> Animation::createWithFiles(const std::vector<std::string>& files, float delayPerUnit) {
    auto animation = create();
    for (const auto& f : files) animation->addSpriteFrameWithFile(f);
    animation->setDelayPerUnit(delayPerUnit);
    return animation;
}

void Animation::addSpriteFrameWithFile(const std::string& file) {
    frames_.push_back(Director::instance().getTextureCache()->addImage(file));
}

void Animation::addSpriteFrameWithTexture(std::shared_ptr<Texture> texture) {
    frames_.push_back(std::move(texture));
}

// Three frames of 0.1 s in 2 loops last 0.6 s. Animate reads this once when it is built, so later
// changes to frames, delay or loops do not alter its duration.
float Animation::getDuration() const {
    return static_cast<float>(frames_.size()) * delayPerUnit_ * static_cast<float>(loops_);
}

} // namespace engine
