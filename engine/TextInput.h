#pragma once
// Where committed text goes: the edit box that has the focus registers
// itself as the receiver, and the window's text input or a script's `type`
// commits to it.

#include <functional>
#include <string>

namespace engine {

class TextInput {
public:
    /// The process-wide instance (an engine singleton).
    static TextInput& instance();

    /// Makes `owner` the focused receiver of committed text.
    void setReceiver(const void* owner, std::function<void(const std::string&)> commit);
    /// Drops the receiver if `owner` still holds the focus.
    void clearReceiver(const void* owner);
    bool hasReceiver() const { return owner_ != nullptr; }
    /// Hands text to the focused receiver; false when nobody has the focus.
    bool commit(const std::string& text);

private:
    const void* owner_ = nullptr;
    std::function<void(const std::string&)> commit_;
};

} // namespace engine
