/*
 * Wraps a decoded surface, brought to RGBA32, and makes the SDL renderer's copy when a draw first
 * asks for it. The surface is kept after the upload, so the copy can be made again for a different
 * renderer.
 */
#include "engine/render/Texture.h"

#include "common/Log.h"

#include <SDL.h>

namespace engine {

void SdlSurfaceDeleter::operator()(SDL_Surface* surface) const {
    SDL_FreeSurface(surface);
}

void SdlTextureDeleter::operator()(SDL_Texture* texture) const {
    SDL_DestroyTexture(texture);
}

std::shared_ptr<Texture> Texture::createWithSurface(SurfacePtr surface, const std::string& key) {
    if (!surface) return nullptr;
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        SurfacePtr converted(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGBA32, 0));
        if (!converted) {
            common::logWarning("engine") << "cannot convert image " << key << ": " << SDL_GetError();
            return nullptr;
        }
        // The move assignment frees the unconverted surface.
        surface = std::move(converted);
    }
    // The constructor is private, so std::make_shared cannot be used.
    std::shared_ptr<Texture> texture(new Texture());
    texture->width_ = surface->w;
    texture->height_ = surface->h;
    texture->surface_ = std::move(surface);
    texture->key_ = key;
    return texture;
}

void Texture::reportDrawError(const char* what) {
    // A failing draw tends to fail again on the next frame; the flag keeps that to one log line
    // per texture.
    if (drawErrorReported_) return;
    drawErrorReported_ = true;
    common::logWarning("engine") << "cannot draw texture " << key_ << ": " << what;
}

std::string Texture::getBaseName() const {
    const size_t slash = key_.find_last_of('/');
    // "ui/icons/a.png" gives "a.png"; a key without a slash is returned whole.
    return slash == std::string::npos ? key_ : key_.substr(slash + 1);
}

SDL_Texture* Texture::getSdlTexture(SDL_Renderer* renderer) {
    if (!renderer || !surface_) return nullptr;
    // An SDL texture belongs to the renderer that made it, so a different renderer gets a new copy
    // and reset destroys the old one.
    if (sdlTexture_ && sdlTextureOwner_ == renderer) return sdlTexture_.get();
    sdlTexture_.reset(SDL_CreateTextureFromSurface(renderer, surface_.get()));
    sdlTextureOwner_ = renderer;
    if (!sdlTexture_) {
        common::logWarning("engine") << "cannot upload texture " << key_ << ": " << SDL_GetError();
        return nullptr;
    }
    SDL_SetTextureBlendMode(sdlTexture_.get(), SDL_BLENDMODE_BLEND);
    // Art is drawn at window/design scale: filter it rather than repeat pixels.
    SDL_SetTextureScaleMode(sdlTexture_.get(), SDL_ScaleModeLinear);
    return sdlTexture_.get();
}

} // namespace engine
