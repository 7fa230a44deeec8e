#pragma once
// Decoded RGBA pixels plus the GPU copy made on first draw. The GPU copy is
// only ever created on the main thread (the SDL renderer is not thread-safe).

#include <cstdint>
#include <memory>
#include <string>

// SDL stays an engine detail: these headers are included above the engine,
// which has no SDL include path.
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

struct SdlSurfaceDeleter {
    void operator()(SDL_Surface* surface) const;
};
struct SdlTextureDeleter {
    void operator()(SDL_Texture* texture) const;
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SdlSurfaceDeleter>;
using SdlTexturePtr = std::unique_ptr<SDL_Texture, SdlTextureDeleter>;

class Texture {
public:
    /// Takes over a surface (converted to RGBA32 if needed); null when the
    /// surface is null or cannot be converted. `key` names it in the cache.
    static std::shared_ptr<Texture> createWithSurface(SurfacePtr surface, const std::string& key);

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    /// The cache key: the resolved file path, or the key an image was added under.
    const std::string& getKey() const { return key_; }
    void setKey(const std::string& key) { key_ = key; }
    /// True when the texture was decoded from a file (the key is its path).
    bool isFromFile() const { return fromFile_; }
    void setFromFile(bool fromFile) { fromFile_ = fromFile; }
    /// What inspection shows: the file's base name, or the key of an added image.
    std::string getInspectName() const { return fromFile_ ? getBaseName() : key_; }
    /// The key's base name (after the last '/').
    std::string getBaseName() const;
    /// The pixels (RGBA32), owned by the texture.
    SDL_Surface* getSurface() const { return surface_.get(); }
    /// The renderer's copy, created on first use; null when it cannot be made.
    SDL_Texture* getSdlTexture(SDL_Renderer* renderer);
    /// Reports a failed draw of this texture on stderr, once per texture.
    void reportDrawError(const char* what);

private:
    Texture() = default;
    SurfacePtr surface_;
    SdlTexturePtr sdlTexture_;
    SDL_Renderer* sdlTextureOwner_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    std::string key_;
    bool fromFile_ = false;
    bool drawErrorReported_ = false;
};

} // namespace engine
