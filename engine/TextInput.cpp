#include "engine/TextInput.h"

#include <SDL.h>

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
