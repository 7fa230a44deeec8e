/*
 * An off-screen canvas that nodes are drawn into, shown in the scene as a node itself and saved as
 * PNG in the background. Drawing goes begin, drawNode, end: begin redirects the SDL renderer to
 * the canvas texture and end puts the former target back. Reading pixels back needs the same
 * redirection, so newImage gives an invalid image between begin and end. Saving copies the pixels
 * on the calling thread, leaves encoding and writing to a worker, and posts the result to the
 * scheduler for the main thread.
 */
#include "engine/render/RenderTexture.h"

#include "common/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "engine/services/BackgroundWork.h"
#include "engine/services/Files.h"

#include <SDL.h>

#include <future>
#include <new>
#include <vector>

namespace engine {

// `drawing` is true only between a begin whose bind worked and its end. `previousTarget` holds a
// single target, so binds must not nest: a second one would record the canvas itself and lose the
// real target.
struct RenderTexture::Canvas {
    SdlTexturePtr texture;
    SDL_Renderer* owner = nullptr;
    int width = 0;
    int height = 0;
    bool empty = true;
    bool drawing = false;
    SDL_Texture* previousTarget = nullptr;
    std::unique_ptr<Renderer> renderer;
    std::future<void> save;

    /// Makes the canvas the renderer's target; false (reported) when it cannot.
    bool bind() {
        if (!owner || !texture) return false;
        previousTarget = SDL_GetRenderTarget(owner);
        if (SDL_SetRenderTarget(owner, texture.get()) != 0) {
            common::logWarning("engine") << "cannot draw into a render texture: " << SDL_GetError();
            return false;
        }
        return true;
    }
    // Queued draws are flushed while the canvas is still the target. A null previous target means
    // the window.
    void unbind() {
        SDL_RenderFlush(owner);
        SDL_SetRenderTarget(owner, previousTarget);
        previousTarget = nullptr;
    }
};

RenderTexture::RenderTexture() : canvas_(std::make_unique<Canvas>()) {}

RenderTexture::~RenderTexture() {
    // The worker only holds its own copy of the pixels; waiting here keeps the
    // thread from outliving the program's file layer.
    waitForSave();
}

std::shared_ptr<RenderTexture> RenderTexture::create(int width, int height) {
    std::shared_ptr<RenderTexture> node(new (std::nothrow) RenderTexture());
    if (!node || !node->init() || !node->initWithSize(width, height)) return nullptr;
    return node;
}

bool RenderTexture::initWithSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        common::logWarning("engine") << "a render texture of " << width << "x" << height << " pixels is empty";
        return false;
    }
    SDL_Renderer* owner = Director::instance().getRenderer();
    if (!owner) {
        common::logWarning("engine") << "no renderer to make a render texture with";
        return false;
    }
    SdlTexturePtr texture(SDL_CreateTexture(owner, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height));
    if (!texture) {
        common::logWarning("engine") << "cannot create a " << width << "x" << height
                                     << " render texture: " << SDL_GetError();
        return false;
    }
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    // The canvas fields are filled only once the texture exists, so a failed call leaves them as
    // they were.
    canvas_->texture = std::move(texture);
    canvas_->owner = owner;
    canvas_->width = width;
    canvas_->height = height;
    canvas_->renderer = std::make_unique<Renderer>(owner, static_cast<float>(height));
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Size(static_cast<float>(width), static_cast<float>(height)));
    // A new target texture has undefined contents, so it starts out transparent.
    clear(Color4B(0, 0, 0, 0));
    return true;
}

int RenderTexture::getPixelsWide() const {
    return canvas_->width;
}

int RenderTexture::getPixelsHigh() const {
    return canvas_->height;
}

void RenderTexture::begin() {
    if (canvas_->drawing) return;
    // If binding fails this stays false, and drawNode and end then do nothing.
    canvas_->drawing = canvas_->bind();
}

void RenderTexture::drawNode(Node& node) {
    if (!canvas_->drawing) return;
    node.visit(*canvas_->renderer, AffineTransform::identity(), 1.0f);
    // A visited node counts as content, even one that drew nothing.
    canvas_->empty = false;
    Node::noteChange();
}

void RenderTexture::end() {
    if (!canvas_->drawing) return;
    canvas_->unbind();
    canvas_->drawing = false;
}

void RenderTexture::clear(Color4B color) {
    Node::noteChange();
    // Between begin and end the canvas is already bound and must stay so; otherwise it is bound
    // just for this call.
    const bool wasDrawing = canvas_->drawing;
    if (!wasDrawing && !canvas_->bind()) return;
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    SDL_GetRenderDrawBlendMode(canvas_->owner, &mode);
    SDL_SetRenderDrawBlendMode(canvas_->owner, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(canvas_->owner, color.r, color.g, color.b, color.a);
    SDL_RenderClear(canvas_->owner);
    SDL_SetRenderDrawBlendMode(canvas_->owner, mode);
    if (!wasDrawing) canvas_->unbind();
    // A fully transparent fill counts as empty, which lets draw skip the canvas; a fill with any
    // other alpha counts as content.
    canvas_->empty = color.a == 0;
}

bool RenderTexture::isEmpty() const {
    return canvas_->empty;
}

Image RenderTexture::newImage() const {
    Image image;
    if (canvas_->drawing || !canvas_->bind()) return image;
    const int width = canvas_->width;
    const int height = canvas_->height;
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    const int read = SDL_RenderReadPixels(canvas_->owner, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), width * 4);
    canvas_->unbind();
    if (read != 0) {
        common::logWarning("engine") << "cannot read a render texture back: " << SDL_GetError();
        return image;
    }
    image.initWithRawData(pixels.data(), pixels.size(), width, height);
    return image;
}

bool RenderTexture::isSaving() const {
    return canvas_->save.valid() && canvas_->save.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
}

void RenderTexture::waitForSave() {
    if (canvas_->save.valid()) canvas_->save.wait();
}

// True means only that the save was started: a failed read-back or write reaches the callback as
// false. When this returns false the callback is not called.
bool RenderTexture::saveToFile(const std::string& name, SaveCallback callback) {
    if (name.empty() || isSaving()) return false;
    waitForSave();
    const std::string fullPath = Files::instance().writablePathFor(name);
    Image image = newImage();
    // Weak, so a node destroyed before the posted function runs just loses its callback. A shared
    // pointer could make the worker the last owner, and the destructor would then wait for the
    // very thread it runs on.
    std::weak_ptr<Node> self = weak_from_this();
    auto token = std::make_shared<BackgroundWork::Token>();
    // A canvas is mostly transparent: the fast encoding packs it nearly as
    // small as the default one in a fraction of the time.
    auto work = [image = std::move(image), fullPath, self, callback = std::move(callback), token]() mutable {
        const bool saved = image.isValid() && image.saveToFile(fullPath, Image::PngEncoding::Fast);
        Director::instance().getScheduler()->performFunctionInMainThread([self, callback, saved, fullPath] {
            if (self.expired() || !callback) return;
            callback(saved, fullPath);
        });
        // Dropped by hand once the result is posted, not whenever the lambda itself is destroyed.
        token.reset();
    };
    try {
        canvas_->save = std::async(std::launch::async, std::move(work));
    } catch (const std::system_error& error) {
        common::logWarning("engine") << "cannot start saving " << fullPath << ": " << error.what();
        return false;
    }
    return true;
}

void RenderTexture::draw(Renderer& renderer, const AffineTransform& nodeToWorld, float opacity) {
    // An SDL texture can be drawn only by the renderer that created it.
    if (canvas_->empty || !canvas_->texture || renderer.sdl() != canvas_->owner) return;
    const Renderer::TexturePixels pixels{canvas_->texture.get(), canvas_->width, canvas_->height};
    const Color3B tint = getColor();
    // Rounds to nearest, for an opacity from 0 to 1: 0.5 gives 128.
    const auto alpha = static_cast<uint8_t>(opacity * 255.0f + 0.5f);
    const Rect source(0, 0, static_cast<float>(canvas_->width), static_cast<float>(canvas_->height));
    if (!renderer.drawSdlTexture(pixels, source, nodeToWorld, getContentSize(),
                                 Color4B(tint.r, tint.g, tint.b, alpha))) {
        common::logWarning("engine") << "cannot draw a render texture: " << SDL_GetError();
    }
}

} // namespace engine
