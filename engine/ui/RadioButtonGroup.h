#pragma once
// Keeps exactly one of its radio buttons selected (unless no selection is
// allowed): the first button added is selected, and selecting another clears
// the previous one. The group is a node of its own so that it lives with the
// scene; it does not hold its buttons as children, their parent places them.

#include "engine/ui/Widget.h"

#include <vector>

namespace engine {

class RadioButton;

class RadioButtonGroup : public Widget {
public:
    enum class EventType { SELECT_CHANGED };
    /// The newly selected button, its index in the group, the event.
    using EventCallback = std::function<void(RadioButton*, int, EventType)>;

    static std::shared_ptr<RadioButtonGroup> create();
    ~RadioButtonGroup() override;

    /// Adds a button at the end; selects it when it is the first and an empty
    /// selection is not allowed. A button belongs to one group at a time.
    void addRadioButton(const std::shared_ptr<RadioButton>& button);
    /// Removes a button; when it was selected the first remaining one takes over.
    void removeRadioButton(RadioButton* button);
    int getNumberOfRadioButtons() const { return static_cast<int>(buttons_.size()); }
    RadioButton* getRadioButtonByIndex(int index) const;

    /// Selects the button at an index (out of range: nothing changes).
    void setSelectedButton(int index);
    void setSelectedButton(RadioButton* button);
    /// The same without calling the group's listener.
    void setSelectedButtonWithoutEvent(int index);
    /// Index of the selected button, -1 when none.
    int getSelectedButtonIndex() const;

    /// Whether the selection may be empty (default false).
    void setAllowedNoSelection(bool allowed) { allowedNoSelection_ = allowed; }
    bool isAllowedNoSelection() const { return allowedNoSelection_; }
    void addEventListener(EventCallback callback) { eventCallback_ = std::move(callback); }

private:
    friend class RadioButton;
    /// A tap on one of the buttons.
    void onButtonTapped(RadioButton* button);
    void select(RadioButton* button, bool notify);
    int indexOf(const RadioButton* button) const;

    // Buttons detach themselves when destroyed; the group detaches them when it goes.
    std::vector<RadioButton*> buttons_;
    RadioButton* selected_ = nullptr;
    bool allowedNoSelection_ = false;
    EventCallback eventCallback_;
};

} // namespace engine
