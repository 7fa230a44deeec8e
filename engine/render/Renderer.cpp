/*
 * Turns a node rectangle and its node-to-world transform into SDL draw calls. drawTexture fetches
 * the SDL copy of a cached texture and hands over to drawSdlTexture, which tries a rectangle copy
 * first and falls back to two triangles; fillRect makes the same split for plain colours. The clip
 * stack works beside this: a push or pop sets SDL's clip rectangle at once, so it affects the
 * draws that follow.
 */
#include "engine/render/Renderer.h"

#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>

namespace engine {

// The SDL renderer is borrowed, not destroyed here, and may be null: drawing then does nothing.
Renderer::Renderer(SDL_Renderer* sdl, float windowHeight) : sdl_(sdl), windowHeight_(windowHeight) {}

void Renderer::drawTexture(Texture& texture, const Rect& source, const AffineTransform& nodeToWorld, Size nodeSize,
                           Color4B tint, bool flipX, bool flipY) {
    // These exits come before getSdlTexture, so an invisible or empty quad does not cause an
    // upload.
    if (!sdl_ || tint.a == 0 || nodeSize.width <= 0 || nodeSize.height <= 0) return;
    if (texture.getPixelsWide() <= 0 || texture.getPixelsHigh() <= 0) return;
    SDL_Texture* sdlTexture = texture.getSdlTexture(sdl_);
    if (!sdlTexture) return;
    const TexturePixels pixels{sdlTexture, texture.getPixelsWide(), texture.getPixelsHigh()};
    if (!drawSdlTexture(pixels, source, nodeToWorld, nodeSize, tint, flipX, flipY)) {
        texture.reportDrawError(SDL_GetError());
    }
}

bool Renderer::drawSdlTexture(const TexturePixels& pixels, const Rect& source, const AffineTransform& nodeToWorld,
                              Size nodeSize, Color4B tint, bool flipX, bool flipY) {
    // Nothing to draw counts as success; false is kept for SDL failures, which drawTexture
    // reports.
    if (!sdl_ || !pixels.texture || tint.a == 0 || nodeSize.width <= 0 || nodeSize.height <= 0) return true;
    if (pixels.width <= 0 || pixels.height <= 0) return true;
    SDL_Texture* sdlTexture = pixels.texture;
    const float tw = static_cast<float>(pixels.width);
    const float th = static_cast<float>(pixels.height);
    // With b and c zero there is no rotation or skew, so the edges stay parallel to the window's.
    if (nodeToWorld.b == 0 && nodeToWorld.c == 0) {
        const int drawn = drawAxisAligned(sdlTexture, source, nodeToWorld, nodeSize, tint, flipX, flipY);
        // Zero falls through to the triangles. An SDL error (-1) is final and is not retried as
        // geometry.
        if (drawn != 0) return drawn > 0;
    }
    // Geometry takes texture coordinates from 0 to 1: source x 64 to 96 in a texture 128 wide
    // gives u0 = 0.5 and u1 = 0.75, and flipX swaps the two.
    float u0 = source.getMinX() / tw, u1 = source.getMaxX() / tw;
    float v0 = source.getMinY() / th, v1 = source.getMaxY() / th;
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(v0, v1);
    const SDL_Color color{tint.r, tint.g, tint.b, tint.a};
    // Node space is y-up: its top edge (y = height) shows the texture's top row.
    const SDL_Vertex vertices[4] = {
        {toWindow(nodeToWorld.apply({0, nodeSize.height})), color, {u0, v0}},
        {toWindow(nodeToWorld.apply({nodeSize.width, nodeSize.height})), color, {u1, v0}},
        {toWindow(nodeToWorld.apply({nodeSize.width, 0})), color, {u1, v1}},
        {toWindow(nodeToWorld.apply({0, 0})), color, {u0, v1}},
    };
    // Two triangles share the diagonal from the top left corner (0) to the bottom right one (2).
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    return SDL_RenderGeometry(sdl_, sdlTexture, vertices, 4, kIndices, 6) == 0;
}

int Renderer::drawAxisAligned(SDL_Texture* sdlTexture, const Rect& source, const AffineTransform& nodeToWorld,
                              Size nodeSize, Color4B tint, bool flipX, bool flipY) {
    // Without rotation the quad is a rectangle, and a rectangle copy is far
    // cheaper than rasterising two triangles on the software renderer. It
    // needs whole source pixels; anything else takes the general path.
    const SDL_Rect src{static_cast<int>(source.getMinX()), static_cast<int>(source.getMinY()),
                       static_cast<int>(source.size.width), static_cast<int>(source.size.height)};
    // The casts cut off fractions, so comparing back finds them: x = 10.5 becomes 10, differs, and
    // returns 0 for the general path.
    if (static_cast<float>(src.x) != source.getMinX() || static_cast<float>(src.y) != source.getMinY() ||
        static_cast<float>(src.w) != source.size.width || static_cast<float>(src.h) != source.size.height) {
        return 0;
    }
    const Vec2 a = nodeToWorld.apply({0, 0});
    const Vec2 b = nodeToWorld.apply({nodeSize.width, nodeSize.height});
    // The larger world y is the window's top edge: in a window 600 high, a node from y = 100 to
    // 150 gets top 450 and height 50. min and abs keep the size positive under a negative scale.
    const SDL_FRect dst{std::min(a.x, b.x), windowHeight_ - std::max(a.y, b.y), std::abs(b.x - a.x),
                        std::abs(b.y - a.y)};
    if (dst.w <= 0 || dst.h <= 0) return 1;
    int flip = SDL_FLIP_NONE;
    // dst has lost the sign of the scale, so mirroring is passed as a flip. A negative scale and a
    // requested flip cancel out: a = -2 with flipX draws unflipped.
    if ((nodeToWorld.a < 0) != flipX) flip |= SDL_FLIP_HORIZONTAL;
    if ((nodeToWorld.d < 0) != flipY) flip |= SDL_FLIP_VERTICAL;
    // SDL keeps these modulations on the texture, so they are set at each copy, white included;
    // otherwise the previous tint would stay. The triangle path ignores them and uses its vertex
    // colours.
    SDL_SetTextureColorMod(sdlTexture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(sdlTexture, tint.a);
    return SDL_RenderCopyExF(sdl_, sdlTexture, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip)) == 0 ? 1
                                                                                                                 : -1;
}

void Renderer::fillRect(const AffineTransform& nodeToWorld, Size nodeSize, Color4B color) {
    if (!sdl_ || color.a == 0) return;
    // Untextured draws use the renderer's own blend mode, and SDL's default would overwrite the
    // pixels instead of blending a translucent colour.
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    if (nodeToWorld.b == 0 && nodeToWorld.c == 0) {
        // A screen shade is a plain rectangle: fill it directly.
        const Vec2 a = nodeToWorld.apply({0, 0});
        const Vec2 b = nodeToWorld.apply({nodeSize.width, nodeSize.height});
        const SDL_FRect rect{std::min(a.x, b.x), windowHeight_ - std::max(a.y, b.y), std::abs(b.x - a.x),
                             std::abs(b.y - a.y)};
        SDL_SetRenderDrawColor(sdl_, color.r, color.g, color.b, color.a);
        SDL_RenderFillRectF(sdl_, &rect);
        return;
    }
    const SDL_Color c{color.r, color.g, color.b, color.a};
    const SDL_Vertex vertices[4] = {
        {toWindow(nodeToWorld.apply({0, nodeSize.height})), c, {0, 0}},
        {toWindow(nodeToWorld.apply({nodeSize.width, nodeSize.height})), c, {0, 0}},
        {toWindow(nodeToWorld.apply({nodeSize.width, 0})), c, {0, 0}},
        {toWindow(nodeToWorld.apply({0, 0})), c, {0, 0}},
    };
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(sdl_, nullptr, vertices, 4, kIndices, 6);
}

void Renderer::pushClip(const Rect& windowRect) {
    // Entries are stored already intersected, so the top one alone is the effective clip: x 50 to
    // 150 pushed onto 0 to 100 leaves 50 to 100.
    Rect clip = clips_.empty() ? windowRect : clips_.back().intersection(windowRect);
    clips_.push_back(clip);
    applyClip();
}

void Renderer::popClip() {
    // Popping restores the enclosing clip; on an empty stack it just leaves clipping off.
    if (!clips_.empty()) clips_.pop_back();
    applyClip();
}

void Renderer::applyClip() const {
    if (!sdl_) return;
    if (clips_.empty()) {
        SDL_RenderSetClipRect(sdl_, nullptr);
        return;
    }
    const Rect& r = clips_.back();
    // Edges round outwards so that partly covered pixels stay visible: 10.4 to 20.2 becomes 10 to
    // 21. The y-up maximum gives the top edge.
    const int left = static_cast<int>(std::floor(r.getMinX()));
    const int right = static_cast<int>(std::ceil(r.getMaxX()));
    const int top = static_cast<int>(std::floor(windowHeight_ - r.getMaxY()));
    const int bottom = static_cast<int>(std::ceil(windowHeight_ - r.getMinY()));
    // An empty clip must hide everything; SDL treats a zero-sized rect as
    // "no clipping", so use a 1-pixel rect outside the window instead.
    SDL_Rect rect{left, top, right - left, bottom - top};
    if (rect.w <= 0 || rect.h <= 0) rect = SDL_Rect{-2, -2, 1, 1};
    SDL_RenderSetClipRect(sdl_, &rect);
}

} // namespace engine
