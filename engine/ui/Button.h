#pragma once
// A picture button with normal, pressed and disabled images and an optional
// title; sized to its normal image.

#include "engine/base/TextAlignment.h"
#include "engine/ui/Widget.h"

namespace engine {

class Label;
class Texture;

class Button : public Widget {
public:
    using TouchEventType = Widget::TouchEventType;

    /// A button of up to three images (empty names: that state reuses normal).
    static std::shared_ptr<Button> create(const std::string& normalImage, const std::string& pressedImage = "",
                                          const std::string& disabledImage = "");
    Button();
    bool init() override;

    /// Images of the three states, through the texture cache; the normal one sets the size.
    void loadTextureNormal(const std::string& file);
    void loadTexturePressed(const std::string& file);
    void loadTextureDisabled(const std::string& file);
    /// Nine-slice drawing: when the content size differs from the image, the
    /// corners keep their size and the middle stretches.
    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return scale9_; }
    /// Cap insets for nine-slice drawing (pixels of the image; zero = a third each).
    void setCapInsets(const Rect& insets) { capInsets_ = insets; }
    void setContentSize(Size size) override;
    /// A text centred on the button, drawn over its image.
    void setTitleText(const std::string& text);
    std::string getTitleText() const;
    void setTitleFontName(const std::string& name);
    void setTitleFontSize(float size);
    void setTitleColor(Color3B color);
    Label* getTitleLabel() const { return title_.get(); }

    std::string getInspectTexture() const override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld, float opacity) override;

protected:
    void onPressStateChanged() override;

private:
    std::shared_ptr<Texture> currentTexture() const;
    void drawNineSlice(Renderer& renderer, Texture& texture, const AffineTransform& nodeToWorld, Color4B tint);
    void ensureTitle();

    std::shared_ptr<Texture> normal_;
    std::shared_ptr<Texture> pressed_;
    std::shared_ptr<Texture> disabled_;
    bool scale9_ = false;
    bool sizeSetByUser_ = false;
    Rect capInsets_;
    std::shared_ptr<Label> title_;
    std::string titleFont_ = "Arial";
    float titleSize_ = 14;
};

} // namespace engine
