#pragma once
// A sprite that shows a GIF: it holds the GIF's name, turns a composed
// canvas into a texture under a texture-cache key, and feeds the engine's
// per-frame time to the animation in milliseconds.

#include "engine/ui/Sprite.h"

#include <cstdint>
#include <memory>
#include <string>

class Bitmap;

namespace engine {
class Texture;
}

class GifBase : public engine::Sprite {
public:
    /// Longest frame time, in seconds, that still advances the animation; a
    /// longer stall (the app was in the background) adds nothing.
    static constexpr float kLongestFrameSeconds = 1.0f;

    /// Advances the animation by ms milliseconds.
    virtual void updateGif(uint32_t ms) = 0;
    /// A texture of the bitmap under getGifFrameName(index), replacing what the
    /// cache held under that key; with useCache, a cached texture is returned
    /// as it is. Null when there is nothing valid to show.
    virtual std::shared_ptr<engine::Texture> createTexture(Bitmap* bitmap, int index, bool useCache);
    /// The texture-cache key of a frame; here the GIF's name itself.
    virtual std::string getGifFrameName(int index) const;

    /// The engine's per-frame update: dt seconds become whole milliseconds.
    void update(float dt) override;

    /// The GIF's name (for the sprite of a file, its resolved full path).
    const std::string& getGifName() const { return name_; }

protected:
    GifBase() = default;

    std::string name_;
};
