#pragma once
// A node that draws a texture (or a rectangle of one) as a quad.

#include "engine/ui/Node.h"

namespace engine {

class Texture;

class Sprite : public Node {
public:
    /// A sprite without texture.
    static std::shared_ptr<Sprite> create();
    /// A sprite of an image file, through the texture cache; a missing file
    /// gives an empty sprite (reported by the cache).
    static std::shared_ptr<Sprite> create(const std::string& file);
    static std::shared_ptr<Sprite> createWithTexture(std::shared_ptr<Texture> texture);
    /// A sprite of part of a texture (rect in texture pixels, origin top left).
    static std::shared_ptr<Sprite> createWithTexture(std::shared_ptr<Texture> texture, const Rect& rect);

    Sprite();
    bool init() override;

    /// Shows a texture; the content size becomes the texture's size.
    void setTexture(std::shared_ptr<Texture> texture);
    /// Shows a file's texture (through the cache).
    void setTexture(const std::string& file);
    const std::shared_ptr<Texture>& getTexture() const { return texture_; }
    /// The part of the texture shown (pixels, origin top left).
    void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return textureRect_; }
    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    void setFlippedY(bool flipped) { flippedY_ = flipped; }

    std::string getInspectTexture() const override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld, float opacity) override;

private:
    std::shared_ptr<Texture> texture_;
    Rect textureRect_;
    bool flippedX_ = false;
    bool flippedY_ = false;
};

} // namespace engine
