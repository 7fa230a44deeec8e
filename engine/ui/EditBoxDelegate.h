#pragma once
// What an edit box tells its owner about an edit: it began, the text changed,
// the return key was pressed, it ended (and why).

#include <string>

namespace engine {

class EditBox;

class EditBoxDelegate {
public:
    /// Why editing ended.
    enum class EndAction { UNKNOWN, RETURN };

    virtual ~EditBoxDelegate() = default;
    /// The box took the focus; committed text goes to it from now on.
    virtual void editBoxEditingDidBegin(EditBox* box) { (void)box; }
    /// The box's text is now `text` (typed, deleted or set).
    virtual void editBoxTextChanged(EditBox* box, const std::string& text) {
        (void)box;
        (void)text;
    }
    /// The return key was pressed in a single-line box (editing ends right after).
    virtual void editBoxReturn(EditBox* box) { (void)box; }
    /// The box gave up the focus.
    virtual void editBoxEditingDidEnd(EditBox* box, EndAction action) {
        (void)box;
        (void)action;
    }
};

} // namespace engine
