#include "engine/TextInput.h"

namespace engine {

TextInput& TextInput::instance() {
    static TextInput input;
    return input;
}

void TextInput::setReceiver(const void* owner, std::function<void(const std::string&)> commit) {
    owner_ = owner;
    commit_ = std::move(commit);
}

void TextInput::clearReceiver(const void* owner) {
    if (owner_ != owner) return;
    owner_ = nullptr;
    commit_ = nullptr;
}

bool TextInput::commit(const std::string& text) {
    if (!owner_ || !commit_) return false;
    // The receiver may move the focus while handling the text.
    auto receiver = commit_;
    receiver(text);
    return true;
}

} // namespace engine
