/*
 * Wraps the widget's visit in a clip rectangle when clipping is on, and fills a solid background
 * behind the content.
 */
#include "engine/ui/Layout.h"

#include "engine/render/Renderer.h"

namespace engine {

std::shared_ptr<Layout> Layout::create() {
    return initOrNull(std::make_shared<Layout>());
}

Layout::Layout() {
    setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
}

void Layout::visit(Renderer& renderer, const AffineTransform& parentToWorld, float parentOpacity) {
    if (!isVisible()) return;
    if (!clipping_) {
        Widget::visit(renderer, parentToWorld, parentOpacity);
        return;
    }
    const AffineTransform world = parentToWorld * getNodeToParentTransform();
    const Size size = getContentSize();
    // The clip must be popped below, so no return may come between the two.
    renderer.pushClip(world.applyToRect(Rect(0, 0, size.width, size.height)));
    Widget::visit(renderer, parentToWorld, parentOpacity);
    renderer.popClip();
}

void Layout::draw(Renderer& renderer, const AffineTransform& nodeToWorld, float opacity) {
    if (backgroundType_ != BackGroundColorType::SOLID) return;
    // Adding 0.5 rounds to nearest: 255 at opacity 0.5 is 127.5, which becomes 128 rather than
    // 127.
    const auto alpha = static_cast<uint8_t>(backgroundOpacity_ * opacity + 0.5f);
    renderer.fillRect(nodeToWorld, getContentSize(), Color4B(backgroundColor_, alpha));
}

} // namespace engine
