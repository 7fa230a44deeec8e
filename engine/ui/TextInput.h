#pragma once
// Where committed text goes: the edit box that has the focus registers
// itself as the receiver, and the window's text input or a script's `type`
// commits to it. While a receiver is registered the window's input method is
// switched on, so its compositions (a Chinese character being put together
// from pinyin) reach the receiver too.

#include "engine/base/Rect.h"

#include <functional>
#include <string>

namespace engine {

class TextInput {
public:
    using Handler = std::function<void(const std::string&)>;

    /// The process-wide instance (an engine singleton).
    static TextInput& instance();

    /// Makes `owner` the focused receiver of committed text and, optionally, of compositions.
    void setReceiver(const void* owner, Handler commit, Handler compose = nullptr);
    /// Where the receiver sits (design pixels, origin bottom left), so the input
    /// method opens its candidate list next to it instead of in a corner.
    void setInputArea(const Rect& area);
    /// Drops the receiver if `owner` still holds the focus.
    void clearReceiver(const void* owner);
    bool hasReceiver() const { return owner_ != nullptr; }
    /// Hands text to the focused receiver; false when nobody has the focus.
    bool commit(const std::string& text);
    /// Hands the input method's text in composition to the receiver (empty: composition over).
    bool compose(const std::string& text);

private:
    const void* owner_ = nullptr;
    Handler commit_;
    Handler compose_;
};

} // namespace engine
