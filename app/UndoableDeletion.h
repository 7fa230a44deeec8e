#pragma once
// A deletion the child can take back. A six-year-old taps the wrong bin
// often: the thing is shown as deleted at once, beside a line saying so and a
// large 撤销 button, and only removed for good when the seconds are over,
// when the screen is left, or when another deletion starts. Until then
// nothing is removed, so a crash in those seconds keeps it.

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Button;
class Label;
class Node;
} // namespace engine

class UndoableDeletion {
public:
    /// How long the 撤销 button is offered.
    static constexpr float kSeconds = 5;
    /// The button's image (it carries the word 撤销).
    static constexpr const char* kButtonImage = "btn_undo.png";

    /// Removes the thing for good; `timeUp` is true when the seconds ran out
    /// (false when the screen is being left or another deletion starts).
    using Complete = std::function<void(bool timeUp)>;
    /// Shows the thing again as it was.
    using Restore = std::function<void()>;

    /// Offers the deletion with `button` and `line` (both hidden until then),
    /// which the screen has placed on its layer.
    UndoableDeletion(std::shared_ptr<engine::Button> button, std::shared_ptr<engine::Label> line);
    UndoableDeletion(const UndoableDeletion&) = delete;
    UndoableDeletion& operator=(const UndoableDeletion&) = delete;

    /// The thing has just been shown as deleted: offers 撤销 with `message`
    /// for kSeconds. A deletion still offered is completed first.
    void begin(const std::string& message, Complete complete, Restore restore);
    /// Completes the deletion offered now (the screen is being left);
    /// harmless when there is none.
    void complete();
    /// 撤销 was touched: takes the offered deletion back.
    void undo();
    /// True while 撤销 is offered.
    bool pending() const { return static_cast<bool>(complete_); }

private:
    void finish(bool timeUp);
    void hide(bool stopTimer);

    std::shared_ptr<engine::Button> button_;
    std::shared_ptr<engine::Label> line_;
    Complete complete_;
    Restore restore_;
};
