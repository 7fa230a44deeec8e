#include "engine/ui/TextInput.h"

#include "engine/scene/Director.h"

#include <SDL.h>

#include <cmath>

namespace engine {

TextInput& TextInput::instance() {
    static TextInput input;
    return input;
}

void TextInput::setReceiver(const void* owner, Handler commit, Handler compose) {
    owner_ = owner;
    commit_ = std::move(commit);
    compose_ = std::move(compose);
    // Without a receiver the input method stays off, so keys are plain keys.
    SDL_StartTextInput();
}

void TextInput::setInputArea(const Rect& area) {
    // The window may be larger or smaller than the design canvas it shows.
    SDL_Window* window = SDL_GetKeyboardFocus();
    const Size canvas = Director::instance().getWinSize();
    if (!window || canvas.width <= 0 || canvas.height <= 0) return;
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window, &width, &height);
    const float sx = static_cast<float>(width) / canvas.width;
    const float sy = static_cast<float>(height) / canvas.height;
    SDL_Rect rect;
    rect.x = static_cast<int>(std::lround(area.origin.x * sx));
    rect.y = static_cast<int>(std::lround((canvas.height - area.origin.y - area.size.height) * sy));
    rect.w = static_cast<int>(std::lround(area.size.width * sx));
    rect.h = static_cast<int>(std::lround(area.size.height * sy));
    SDL_SetTextInputRect(&rect);
}

void TextInput::clearReceiver(const void* owner) {
    if (owner_ != owner) return;
    owner_ = nullptr;
    commit_ = nullptr;
    compose_ = nullptr;
    SDL_StopTextInput();
}

bool TextInput::commit(const std::string& text) {
    if (!owner_ || !commit_) return false;
    // The receiver may move the focus while handling the text.
    auto receiver = commit_;
    receiver(text);
    return true;
}

bool TextInput::compose(const std::string& text) {
    if (!owner_ || !compose_) return false;
    auto receiver = compose_;
    receiver(text);
    return true;
}

} // namespace engine
