#pragma once
// A round option button: its background image always, the cross (the dot)
// over it while selected. A tap selects it; inside a RadioButtonGroup the
// group then clears the others. Sized to the background image.

#include "engine/ui/Widget.h"

namespace engine {

class RadioButtonGroup;
class Texture;

class RadioButton : public Widget {
public:
    enum class EventType { SELECTED, UNSELECTED };
    using EventCallback = std::function<void(RadioButton*, EventType)>;

    /// A button of the two images (through the texture cache); unselected.
    static std::shared_ptr<RadioButton> create(const std::string& backgroundImage, const std::string& crossImage);
    RadioButton();
    ~RadioButton() override;
    bool init() override;

    /// Shows or hides the cross without telling anyone (the group's own updates).
    void setSelected(bool selected);
    bool isSelected() const { return selected_; }
    /// Told when a tap selects the button (SELECTED) or the group clears it (UNSELECTED).
    void addEventListener(EventCallback callback) { eventCallback_ = std::move(callback); }

    /// The cross image while selected, the background otherwise.
    std::string getInspectTexture() const override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld, float opacity) override;

protected:
    void onTouchEnded(Touch* touch) override;

private:
    friend class RadioButtonGroup;
    void notify(EventType type);

    std::shared_ptr<Texture> background_;
    std::shared_ptr<Texture> cross_;
    bool selected_ = false;
    RadioButtonGroup* group_ = nullptr;
    EventCallback eventCallback_;
};

} // namespace engine
