#pragma once
// Draws textured quads given in world space (y-up) into an SDL renderer
// (y-down window pixels); the only place that flips the axis. Keeps a stack
// of clip rectangles in window pixels.

#include "engine/base/AffineTransform.h"
#include "engine/base/Color.h"

#include <SDL.h>

#include <vector>

namespace engine {

class Texture;

class Renderer {
public:
    /// Draws into `sdl` whose output is `windowHeight` pixels high.
    Renderer(SDL_Renderer* sdl, float windowHeight);

    /// The SDL renderer drawn into.
    SDL_Renderer* sdl() const { return sdl_; }
    /// Draws the `source` rectangle of a texture (pixels, origin top left)
    /// mapped by `nodeToWorld` onto the node rectangle (0,0)-(w,h);
    /// `tint` multiplies colour and alpha.
    void drawTexture(Texture& texture, const Rect& source, const AffineTransform& nodeToWorld, Size nodeSize,
                     Color4B tint, bool flipX = false, bool flipY = false);
    /// An SDL texture and its size in pixels, for content that is not a cached Texture.
    struct TexturePixels {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };
    /// drawTexture for a bare SDL texture; false on an SDL error (SDL_GetError tells why).
    bool drawSdlTexture(const TexturePixels& pixels, const Rect& source, const AffineTransform& nodeToWorld,
                        Size nodeSize, Color4B tint, bool flipX = false, bool flipY = false);
    /// Fills the node rectangle (0,0)-(w,h) mapped by `nodeToWorld` with a colour.
    void fillRect(const AffineTransform& nodeToWorld, Size nodeSize, Color4B color);
    /// Narrows drawing to a window rectangle (y-up pixels) intersected with the current clip.
    void pushClip(const Rect& windowRect);
    void popClip();

private:
    SDL_FPoint toWindow(Vec2 world) const { return {world.x, windowHeight_ - world.y}; }
    /// 1 when drawn, 0 when the general path must draw it, -1 on an SDL error.
    int drawAxisAligned(SDL_Texture* sdlTexture, const Rect& source, const AffineTransform& nodeToWorld, Size nodeSize,
                        Color4B tint, bool flipX, bool flipY);
    void applyClip() const;

    SDL_Renderer* sdl_;
    float windowHeight_;
    std::vector<Rect> clips_;
};

} // namespace engine
