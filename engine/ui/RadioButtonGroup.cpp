/*
 * Keeps at most one member button selected. The group and its buttons point at each other without
 * ownership, so whichever is destroyed first clears the link on the other side. Taps and setters
 * go through select, which changes the flags and, if asked, sends the events.
 */
#include "engine/ui/RadioButtonGroup.h"

#include "engine/ui/RadioButton.h"

#include <algorithm>

namespace engine {

std::shared_ptr<RadioButtonGroup> RadioButtonGroup::create() {
    return initOrNull(std::make_shared<RadioButtonGroup>());
}

RadioButtonGroup::~RadioButtonGroup() {
    // Buttons may outlive the group; without this their destructors would call into a dead object.
    for (RadioButton* button : buttons_) button->group_ = nullptr;
}

void RadioButtonGroup::addRadioButton(const std::shared_ptr<RadioButton>& button) {
    if (!button || button->group_ == this) return;
    // Leaving the old group first may make that group select another of its buttons.
    if (button->group_) button->group_->removeRadioButton(button.get());
    button->group_ = this;
    // A button that was selected before joining must not become a second selected one.
    button->setSelected(false);
    buttons_.push_back(button.get());
    if (!selected_ && !allowedNoSelection_) select(button.get(), false);
}

void RadioButtonGroup::removeRadioButton(RadioButton* button) {
    const int index = indexOf(button);
    if (index < 0) return;
    // Erased first so that the replacement below cannot be the leaving button. Removing selected A
    // from A, B, C selects B without events, unless having no selection is allowed.
    buttons_.erase(buttons_.begin() + index);
    button->group_ = nullptr;
    if (selected_ != button) return;
    selected_ = nullptr;
    button->setSelected(false);
    if (!allowedNoSelection_ && !buttons_.empty()) select(buttons_.front(), false);
}

RadioButton* RadioButtonGroup::getRadioButtonByIndex(int index) const {
    if (index < 0 || index >= getNumberOfRadioButtons()) return nullptr;
    return buttons_[static_cast<size_t>(index)];
}

void RadioButtonGroup::setSelectedButton(int index) {
    if (RadioButton* button = getRadioButtonByIndex(index)) select(button, true);
}

void RadioButtonGroup::setSelectedButton(RadioButton* button) {
    if (indexOf(button) >= 0) select(button, true);
}

void RadioButtonGroup::setSelectedButtonWithoutEvent(int index) {
    if (RadioButton* button = getRadioButtonByIndex(index)) select(button, false);
}

int RadioButtonGroup::getSelectedButtonIndex() const {
    return indexOf(selected_);
}

void RadioButtonGroup::onButtonTapped(RadioButton* button) {
    select(button, true);
}

void RadioButtonGroup::select(RadioButton* button, bool notify) {
    // Choosing the current button again sends no events. A new button must not be null.
    if (button == selected_) return;
    RadioButton* previous = selected_;
    if (previous) previous->setSelected(false);
    selected_ = button;
    button->setSelected(true);
    if (!notify) return;
    // Both flags and selected_ are final before the first listener runs, so each sees the new
    // state. The old button hears first, then the new one, then the group's listener.
    if (previous) previous->notify(RadioButton::EventType::UNSELECTED);
    button->notify(RadioButton::EventType::SELECTED);
    if (eventCallback_) eventCallback_(button, getSelectedButtonIndex(), EventType::SELECT_CHANGED);
}

int RadioButtonGroup::indexOf(const RadioButton* button) const {
    // No selection is a null pointer, so getSelectedButtonIndex reports -1 for it.
    if (!button) return -1;
    const auto it = std::find(buttons_.begin(), buttons_.end(), button);
    return it == buttons_.end() ? -1 : static_cast<int>(it - buttons_.begin());
}

} // namespace engine
