/*
 * Holds one deletion at a time as two callbacks, with complete_ being set as the mark that it is
 * pending. Undo, the timer and complete() each empty both before running one, so a deletion is
 * settled once. The listener and the timer hold a bare pointer to this object, which must
 * therefore outlive them.
 */
#include "app/UndoableDeletion.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

#include <utility>

using namespace engine;

UndoableDeletion::UndoableDeletion(std::shared_ptr<Button> button, std::shared_ptr<Label> line)
    : button_(std::move(button)), line_(std::move(line)) {
    hide(true);
    if (button_) {
        button_->addTouchEventListener([this](Node*, Widget::TouchEventType type) {
            if (type == Widget::TouchEventType::ENDED) undo();
        });
    }
}

void UndoableDeletion::begin(const std::string& message, Complete complete, Restore restore) {
    // Settles the older deletion and stops its timer, which would otherwise cut the new offer
    // short. The parameter hides the method, hence this->.
    this->complete();
    complete_ = std::move(complete);
    restore_ = std::move(restore);
    if (line_) {
        line_->setString(message);
        line_->setVisible(true);
    }
    // Without a button there is no timer: the deletion stays pending until complete() or the next
    // begin.
    if (!button_) return;
    button_->setVisible(true);
    button_->setEnabled(true);
    button_->runAction(Sequence::create(DelayTime::create(kSeconds), CallFunc::create([this] { finish(true); })));
}

void UndoableDeletion::complete() {
    finish(false);
}

void UndoableDeletion::undo() {
    if (!pending()) return;
    // Moved out first, so that restore() may itself begin another deletion.
    Restore restore = std::move(restore_);
    complete_ = nullptr;
    restore_ = nullptr;
    hide(true);
    if (restore) restore();
}

void UndoableDeletion::finish(bool timeUp) {
    if (!pending()) return;
    // Taken first: what it runs may leave the screen, or start another.
    Complete complete = std::move(complete_);
    complete_ = nullptr;
    restore_ = nullptr;
    // The timer is what runs this when the time is up; it ends by itself.
    hide(!timeUp);
    complete(timeUp);
}

void UndoableDeletion::hide(bool stopTimer) {
    if (button_) {
        if (stopTimer) button_->stopAllActions();
        button_->setVisible(false);
        button_->setEnabled(false);
    }
    if (line_) line_->setVisible(false);
}
