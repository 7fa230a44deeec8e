// The startup baseline: the least a program must do to show the same 50
// images, so the app's start-up cost can be read as a ratio against it.
// Usage: quillora-bare-sdl-load WIDTH HEIGHT IMAGE...
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
struct RendererDeleter {
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};
struct TextureDeleter {
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;
using RendererPtr = std::unique_ptr<SDL_Renderer, RendererDeleter>;
using TexturePtr = std::unique_ptr<SDL_Texture, TextureDeleter>;

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s WIDTH HEIGHT IMAGE...\n", argv[0]);
        return 2;
    }
    const int width = std::atoi(argv[1]);
    const int height = std::atoi(argv[2]);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
        return 1;
    }
    IMG_Init(IMG_INIT_PNG);
    int status = 0;
    {
        SurfacePtr target(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
        RendererPtr renderer(target ? SDL_CreateSoftwareRenderer(target.get()) : nullptr);
        if (!renderer) {
            std::fprintf(stderr, "software renderer: %s\n", SDL_GetError());
            status = 1;
        } else {
            struct Loaded {
                TexturePtr texture;
                SDL_Rect rect;
            };
            std::vector<Loaded> textures;
            for (int i = 3; i < argc; ++i) {
                SurfacePtr image(IMG_Load(argv[i]));
                if (!image) {
                    std::fprintf(stderr, "%s: %s\n", argv[i], IMG_GetError());
                    continue;
                }
                textures.push_back({TexturePtr(SDL_CreateTextureFromSurface(renderer.get(), image.get())),
                                    SDL_Rect{0, 0, image->w, image->h}});
            }
            SDL_RenderClear(renderer.get());
            // Each image once at its own size, as a first frame would show them.
            for (const auto& loaded : textures) {
                if (loaded.texture) SDL_RenderCopy(renderer.get(), loaded.texture.get(), nullptr, &loaded.rect);
            }
            SDL_RenderPresent(renderer.get());
        }
    }
    IMG_Quit();
    SDL_Quit();
    return status;
}
