/*
 * Draws an option button from up to two textures and turns a finished touch into a selection. With
 * a group, the tap is handed over and the group sets the flags and sends the events; without one,
 * the button selects itself and notifies its own listener. A tap never clears a button that is
 * already selected.
 */
#include "engine/ui/RadioButton.h"

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/ui/RadioButtonGroup.h"

namespace engine {

namespace {

std::shared_ptr<Texture> load(const std::string& file) {
    return file.empty() ? nullptr : Director::instance().getTextureCache()->addImage(file);
}

void drawWhole(Renderer& renderer, Texture& texture, const AffineTransform& nodeToWorld, Size size, Color4B tint) {
    const Rect source(0, 0, static_cast<float>(texture.getPixelsWide()), static_cast<float>(texture.getPixelsHigh()));
    renderer.drawTexture(texture, source, nodeToWorld, size, tint);
}

} // namespace

std::shared_ptr<RadioButton> RadioButton::create(const std::string& backgroundImage, const std::string& crossImage) {
    auto button = initOrNull(std::make_shared<RadioButton>());
    if (!button) return nullptr;
    button->background_ = load(backgroundImage);
    button->cross_ = load(crossImage);
    // Falls back to the cross when there is no background; with neither, the size stays as init
    // left it.
    const auto& sizing = button->background_ ? button->background_ : button->cross_;
    if (sizing) {
        button->setContentSize(
            Size(static_cast<float>(sizing->getPixelsWide()), static_cast<float>(sizing->getPixelsHigh())));
    }
    return button;
}

RadioButton::RadioButton() = default;

RadioButton::~RadioButton() {
    // The group holds plain pointers, so the button must take itself out before it dies.
    if (group_) group_->removeRadioButton(this);
}

bool RadioButton::init() {
    if (!Widget::init()) return false;
    setTouchEnabled(true);
    return true;
}

void RadioButton::setSelected(bool selected) {
    selected_ = selected;
    noteChange();
}

void RadioButton::notify(EventType type) {
    if (eventCallback_) eventCallback_(this, type);
}

void RadioButton::onTouchEnded(Touch* touch) {
    // Read before the base handler runs, so the result does not depend on what that does to the
    // highlight.
    const bool inside = isHighlighted();
    Widget::onTouchEnded(touch);
    if (!inside || selected_) return;
    if (group_) {
        group_->onButtonTapped(this);
        // The group has already set the flag and sent the events; going on would notify twice.
        return;
    }
    selected_ = true;
    notify(EventType::SELECTED);
}

std::string RadioButton::getInspectTexture() const {
    const auto& shown = (selected_ && cross_) ? cross_ : background_;
    return shown ? shown->getInspectName() : std::string();
}

void RadioButton::draw(Renderer& renderer, const AffineTransform& nodeToWorld, float opacity) {
    const Color3B c = getColor();
    // Turns 0..1 into a byte with rounding: 0.5 gives 127.5 + 0.5 = 128.
    const Color4B tint(c.r, c.g, c.b, static_cast<uint8_t>(opacity * 255.0f + 0.5f));
    const Size size = getContentSize();
    if (background_) drawWhole(renderer, *background_, nodeToWorld, size, tint);
    // Drawn second to lie on top, and stretched to the same content size as the background.
    if (selected_ && cross_) drawWhole(renderer, *cross_, nodeToWorld, size, tint);
}

} // namespace engine
