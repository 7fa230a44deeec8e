// The startup baseline: the least a program must do to show the same 50
// images the way the app does, so the app's start-up cost can be read as a
// ratio against it: the same number of decoder threads, each converting what
// it decodes to RGBA32, and the main thread turning the results into
// textures for one frame.
// Usage: quillora-bare-sdl-load WIDTH HEIGHT DECODER_THREADS IMAGE...
#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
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

SurfacePtr decodeRgba(const char* path) {
    SurfacePtr image(IMG_Load(path));
    if (!image) {
        std::fprintf(stderr, "%s: %s\n", path, IMG_GetError());
        return nullptr;
    }
    if (image->format->format == SDL_PIXELFORMAT_RGBA32) return image;
    SurfacePtr converted(SDL_ConvertSurfaceFormat(image.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!converted) std::fprintf(stderr, "%s: cannot convert: %s\n", path, SDL_GetError());
    return converted;
}

// Each decoder takes the next file not yet taken, as the app's loaders do.
std::vector<SurfacePtr> decodeAll(const std::vector<const char*>& paths, int threads) {
    std::vector<SurfacePtr> decoded(paths.size());
    std::atomic<size_t> next{0};
    std::vector<std::thread> decoders;
    for (int t = 0; t < threads; ++t) {
        decoders.emplace_back([&] {
            for (size_t i; (i = next.fetch_add(1)) < paths.size();) decoded[i] = decodeRgba(paths[i]);
        });
    }
    for (auto& decoder : decoders) decoder.join();
    return decoded;
}

void drawFirstFrame(SDL_Renderer* renderer, const std::vector<SurfacePtr>& images) {
    struct Loaded {
        TexturePtr texture;
        SDL_Rect rect;
    };
    std::vector<Loaded> textures;
    for (const auto& image : images) {
        if (!image) continue;
        textures.push_back(
            {TexturePtr(SDL_CreateTextureFromSurface(renderer, image.get())), SDL_Rect{0, 0, image->w, image->h}});
    }
    SDL_RenderClear(renderer);
    // Each image once at its own size, as a first frame would show them.
    for (const auto& loaded : textures) {
        if (loaded.texture) SDL_RenderCopy(renderer, loaded.texture.get(), nullptr, &loaded.rect);
    }
    SDL_RenderPresent(renderer);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s WIDTH HEIGHT DECODER_THREADS IMAGE...\n", argv[0]);
        return 2;
    }
    const int width = std::atoi(argv[1]);
    const int height = std::atoi(argv[2]);
    const int threads = std::atoi(argv[3]);
    if (width <= 0 || height <= 0 || threads <= 0) {
        std::fprintf(stderr, "%s: WIDTH, HEIGHT and DECODER_THREADS must be positive\n", argv[0]);
        return 2;
    }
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
            const std::vector<const char*> paths(argv + 4, argv + argc);
            drawFirstFrame(renderer.get(), decodeAll(paths, threads));
        }
    }
    IMG_Quit();
    SDL_Quit();
    return status;
}
