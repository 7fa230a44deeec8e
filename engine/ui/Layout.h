#pragma once
// A plain widget container (e.g. a list cell) with an optional solid
// background and optional clipping of its children to its content rectangle.

#include "engine/ui/Widget.h"

namespace engine {

class Layout : public Widget {
public:
    enum class BackGroundColorType { NONE, SOLID };

    /// An empty container (anchor bottom left, not touchable, no background).
    static std::shared_ptr<Layout> create();
    Layout();

    /// A solid colour behind the children, at its own opacity.
    void setBackGroundColorType(BackGroundColorType type) { backgroundType_ = type; }
    void setBackGroundColor(Color3B color) { backgroundColor_ = color; }
    void setBackGroundColorOpacity(uint8_t opacity) { backgroundOpacity_ = opacity; }
    /// Children are drawn (and hit) only inside the content rectangle.
    void setClippingEnabled(bool clip) { clipping_ = clip; }
    bool isClippingEnabled() const { return clipping_; }

    void visit(Renderer& renderer, const AffineTransform& parentToWorld, float parentOpacity) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld, float opacity) override;

private:
    BackGroundColorType backgroundType_ = BackGroundColorType::NONE;
    Color3B backgroundColor_;
    uint8_t backgroundOpacity_ = 255;
    bool clipping_ = false;
};

} // namespace engine
