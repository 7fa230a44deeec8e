/*
 * Keeps a shared texture, the rectangle of it to show and two flip flags, and hands them to the
 * renderer on draw. Setting a texture resets the rectangle to the whole image and the node's size
 * with it, so a partial rectangle has to be set afterwards. Without a texture nothing is drawn.
 */
#include "engine/ui/Sprite.h"

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::create() {
    return initOrNull(std::make_shared<Sprite>());
}

std::shared_ptr<Sprite> Sprite::create(const std::string& file) {
    auto sprite = create();
    if (sprite) sprite->setTexture(Director::instance().getTextureCache()->addImage(file));
    return sprite;
}

std::shared_ptr<Sprite> Sprite::createWithTexture(std::shared_ptr<Texture> texture) {
    auto sprite = create();
    if (sprite) sprite->setTexture(std::move(texture));
    return sprite;
}

std::shared_ptr<Sprite> Sprite::createWithTexture(std::shared_ptr<Texture> texture, const Rect& rect) {
    auto sprite = createWithTexture(std::move(texture));
    if (sprite) sprite->setTextureRect(rect);
    return sprite;
}

Sprite::Sprite() {
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
}

bool Sprite::init() {
    return Node::init();
}

void Sprite::setTexture(std::shared_ptr<Texture> texture) {
    texture_ = std::move(texture);
    noteChange();
    if (texture_) {
        textureRect_ =
            Rect(0, 0, static_cast<float>(texture_->getPixelsWide()), static_cast<float>(texture_->getPixelsHigh()));
        setContentSize(textureRect_.size);
    } else {
        // The content size is left as it was, so clearing the texture does not change the node's
        // bounds.
        textureRect_ = Rect();
    }
}

void Sprite::setTexture(const std::string& file) {
    setTexture(Director::instance().getTextureCache()->addImage(file));
}

void Sprite::setTextureRect(const Rect& rect) {
    textureRect_ = rect;
    noteChange();
    // draw passes the content size as the size of the quad, so a later setContentSize stretches
    // the picture.
    setContentSize(rect.size);
}

std::string Sprite::getInspectTexture() const {
    return texture_ ? texture_->getInspectName() : std::string();
}

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld, float opacity) {
    if (!texture_) return;
    const Color3B c = getColor();
    // Adding 0.5 rounds to the nearest step: opacity 0.5 gives 128 and 1 gives 255. Opacity must
    // lie within 0 to 1 to fit the byte.
    const auto alpha = static_cast<uint8_t>(opacity * 255.0f + 0.5f);
    renderer.drawTexture(*texture_, textureRect_, nodeToWorld, getContentSize(), Color4B(c.r, c.g, c.b, alpha),
                         flippedX_, flippedY_);
}

} // namespace engine
