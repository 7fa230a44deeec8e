#include "app/ExplanationView.h"

#include "app/SceneStyle.h"
#include "common/ReplaceAll.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Sprite.h"

#include <algorithm>
#include <cmath>

using namespace engine;

namespace {

// The fade over the viewport's bottom edge, in design units: about one line
// of text, so a cut-off line reads as "more below" and not as a smudge.
constexpr float kFadeHeight = 26;
// Rules lie on a text line's bottom edge: just under its characters'
// descent, clear of the next line.
constexpr float kRuleLift = 0;
constexpr float kRuleThickness = 3;

// Ruled lines under every line of `label` (placed in `container`, top at
// `top`), and on below the text to the container's bottom, as on paper.
void addRules(Node& container, Label& label, float top, const std::string& image) {
    const float lineHeight = label.getLineHeight() * label.getScaleY();
    if (lineHeight <= 0) return;
    const float width = container.getContentSize().width;
    for (float y = top - lineHeight + kRuleLift; y > -0.5f; y -= lineHeight) {
        auto rule = Sprite::create(image);
        if (!rule || rule->getContentSize().width <= 0) return;
        rule->setAnchorPoint(Vec2(0.5f, 0.5f));
        // Squeezed to a printed line's thickness; its soft edges keep it light.
        rule->setScale(width / rule->getContentSize().width, kRuleThickness / rule->getContentSize().height);
        rule->setPosition(Vec2(width / 2, y));
        container.addChild(rule, -1);
    }
}

// Shows the fade while the container's bottom lies below the view's.
void followWithFade(ScrollView& view, Sprite& fade) {
    const auto update = [&fade](ScrollView* scrolled) {
        // Offsets run from (view - container) at the top to 0 at the end.
        fade.setVisible(scrolled->getContentOffset().y < -0.5f);
    };
    view.setScrollCallback(update);
    update(&view);
}

} // namespace

std::string ExplanationView::text(const std::string& content) {
    return common::replaceAll("\n    " + content, "<br>", "\n    ");
}

std::shared_ptr<ScrollView> ExplanationView::create(const std::string& content, float width, float viewHeight,
                                                    const Paper& paper) {
    auto label = Label::createWithSystemFont(text(content), "Arial", 34, Size(width * 2, 0), TextHAlignment::LEFT,
                                             TextVAlignment::TOP);
    label->setTextColor(Color4B(style::kBlack));
    label->setScale(0.5f);
    const float textHeight = label->getContentSize().height * 0.5f;
    auto container = Layout::create();
    container->setContentSize(Size(width, std::max(viewHeight, textHeight)));
    const float containerHeight = container->getContentSize().height;
    label->setAnchorPoint(Vec2(0.5f, 1));
    label->setPosition(Vec2(width / 2, containerHeight));
    container->addChild(label);
    if (!paper.rule.empty()) addRules(*container, *label, containerHeight, paper.rule);

    auto view = ScrollView::create(Size(width, viewHeight), container);
    view->setDirection(ScrollView::Direction::VERTICAL);
    view->setBounceable(true);
    view->setSwallowTouches(false);
    view->setAnchorPoint(Vec2(0, 0));
    view->setContentOffset(Vec2(0, viewHeight - containerHeight));
    addBottomFade(*view, width, paper.colour);
    return view;
}

void ExplanationView::addBottomFade(ScrollView& view, float width, Color3B paper) {
    auto fade = Sprite::create("explanation_fade.png");
    if (!fade || fade->getContentSize().width <= 0) return;
    fade->setColor(paper);
    fade->setAnchorPoint(Vec2(0, 0));
    fade->setScale(width / fade->getContentSize().width, kFadeHeight / fade->getContentSize().height);
    view.addChild(fade, 1);
    followWithFade(view, *fade);
}
