/*
 * The button holds up to three textures, and draw() picks one from the enabled and highlighted
 * state on every call, so a state change needs no further bookkeeping here. The picture is then
 * drawn plain, enlarged around its centre, or cut into nine slices. The content size follows the
 * normal image until setContentSize() is called, after which loading images no longer changes it.
 * The title is a child label created on first need and recentred whenever this class changes the
 * size.
 */
#include "engine/ui/Button.h"

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/ui/Label.h"

#include <algorithm>

namespace engine {

namespace {

// An empty name gives null without asking the cache; null is how currentTexture() recognises a
// state that has no image.
std::shared_ptr<Texture> load(const std::string& file) {
    return file.empty() ? nullptr : Director::instance().getTextureCache()->addImage(file);
}

// How much a button without a pressed image grows while held.
constexpr float kPressedZoom = 1.1f;

} // namespace

std::shared_ptr<Button> Button::create(const std::string& normalImage, const std::string& pressedImage,
                                       const std::string& disabledImage) {
    auto button = initOrNull(std::make_shared<Button>());
    if (!button) return nullptr;
    button->loadTextureNormal(normalImage);
    button->loadTexturePressed(pressedImage);
    button->loadTextureDisabled(disabledImage);
    return button;
}

Button::Button() = default;

bool Button::init() {
    if (!Widget::init()) return false;
    setTouchEnabled(true);
    return true;
}

void Button::loadTextureNormal(const std::string& file) {
    normal_ = load(file);
    noteChange();
    if (normal_ && !sizeSetByUser_) {
        // The base version is called directly because the override would set sizeSetByUser_, and
        // later normal images could then no longer resize the button.
        Node::setContentSize(
            Size(static_cast<float>(normal_->getPixelsWide()), static_cast<float>(normal_->getPixelsHigh())));
        if (title_) title_->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    }
}

void Button::loadTexturePressed(const std::string& file) {
    pressed_ = load(file);
    noteChange();
}

void Button::loadTextureDisabled(const std::string& file) {
    disabled_ = load(file);
    noteChange();
}

void Button::setScale9Enabled(bool enabled) {
    scale9_ = enabled;
}

void Button::setContentSize(Size size) {
    sizeSetByUser_ = true;
    Node::setContentSize(size);
    if (title_) title_->setPosition(size.width / 2, size.height / 2);
}

// Uses the font name and size remembered so far. If creation fails title_ stays null, so callers
// test it again and the next call retries.
void Button::ensureTitle() {
    if (title_) return;
    title_ = Label::createWithSystemFont("", titleFont_, titleSize_);
    if (!title_) return;
    title_->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    addChild(title_, 1);
}

void Button::setTitleText(const std::string& text) {
    ensureTitle();
    if (title_) title_->setString(text);
}

std::string Button::getTitleText() const {
    return title_ ? title_->getString() : std::string();
}

// Without a title the name is only remembered for ensureTitle(); no label is created for it.
void Button::setTitleFontName(const std::string& name) {
    titleFont_ = name;
    if (title_) title_->setSystemFontName(name);
}

void Button::setTitleFontSize(float size) {
    titleSize_ = size;
    if (title_) title_->setSystemFontSize(size);
}

void Button::setTitleColor(Color3B color) {
    // The colour has no field to wait in, so the label must exist before it can be set.
    ensureTitle();
    if (title_) title_->setTextColor(Color4B(color));
}

// Nothing to update: draw() reads the highlight state itself.
void Button::onPressStateChanged() {}

std::shared_ptr<Texture> Button::currentTexture() const {
    // Disabled wins over pressed. A disabled button without its own image falls through to the
    // other two.
    if (!isEnabled() && disabled_) return disabled_;
    if (isHighlighted() && pressed_) return pressed_;
    return normal_;
}

std::string Button::getInspectTexture() const {
    // The normal image is named first, so the reported name does not change while the button is
    // pressed or disabled.
    if (normal_) return normal_->getInspectName();
    auto current = currentTexture();
    return current ? current->getInspectName() : std::string();
}

void Button::draw(Renderer& renderer, const AffineTransform& nodeToWorld, float opacity) {
    auto texture = currentTexture();
    if (!texture) return;
    const Color3B c = getColor();
    // Adding 0.5 rounds instead of truncating: opacity 0.5 gives 127.5, then 128.
    const Color4B tint(c.r, c.g, c.b, static_cast<uint8_t>(opacity * 255.0f + 0.5f));
    AffineTransform toWorld = nodeToWorld;
    const Size size = getContentSize();
    if (isHighlighted() && !pressed_) {
        // Read from the right: move the centre to the origin, scale, move back. At width 100 the
        // edges 0 and 100 become -5 and 105, so growth is even on both sides.
        toWorld = nodeToWorld * AffineTransform::translation(size.width / 2, size.height / 2) *
                  AffineTransform::scaling(kPressedZoom, kPressedZoom) *
                  AffineTransform::translation(-size.width / 2, -size.height / 2);
    }
    const bool sameSize = static_cast<int>(size.width) == texture->getPixelsWide() &&
                          static_cast<int>(size.height) == texture->getPixelsHigh();
    if (scale9_ && !sameSize) {
        drawNineSlice(renderer, *texture, toWorld, tint);
        return;
    }
    const Rect source(0, 0, static_cast<float>(texture->getPixelsWide()), static_cast<float>(texture->getPixelsHigh()));
    renderer.drawTexture(*texture, source, toWorld, size, tint);
}

void Button::drawNineSlice(Renderer& renderer, Texture& texture, const AffineTransform& nodeToWorld, Color4B tint) {
    const float tw = static_cast<float>(texture.getPixelsWide());
    const float th = static_cast<float>(texture.getPixelsHigh());
    Rect insets = capInsets_;
    // For a 90 by 60 image the default centre is 30 by 20 pixels, starting at (30, 20).
    if (insets.size.width <= 0 || insets.size.height <= 0) insets = Rect(tw / 3, th / 3, tw / 3, th / 3);
    const Size size = getContentSize();
    // Source columns/rows in texture pixels (y down) and target ones in node space (y up).
    const float sx[4] = {0, insets.getMinX(), insets.getMaxX(), tw};
    const float sy[4] = {0, insets.getMinY(), insets.getMaxY(), th};
    // Borders are capped at half the button so that opposite ones cannot overlap. With 30-pixel
    // borders, a width of 200 gives columns at 0, 30, 170 and 200; a width of 40 cuts both borders
    // to 20 and leaves no middle.
    const float left = std::min(sx[1], size.width / 2), right = std::min(tw - sx[2], size.width / 2);
    const float top = std::min(sy[1], size.height / 2), bottom = std::min(th - sy[2], size.height / 2);
    const float dx[4] = {0, left, size.width - right, size.width};
    // Runs downwards so that image row 0 lands at the top of the node. Height 100 with borders of
    // 20 gives 100, 80, 20, 0; the first row is 20 high and is placed by its lower edge, 80.
    const float dy[4] = {size.height, size.height - top, bottom, 0};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const Rect source(sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]);
            const Size cell(dx[col + 1] - dx[col], dy[row] - dy[row + 1]);
            // Slices squeezed to nothing, or empty in the image, are skipped.
            if (source.size.width <= 0 || source.size.height <= 0 || cell.width <= 0 || cell.height <= 0) continue;
            const AffineTransform at = nodeToWorld * AffineTransform::translation(dx[col], dy[row + 1]);
            renderer.drawTexture(texture, source, at, cell, tint);
        }
    }
}

} // namespace engine
