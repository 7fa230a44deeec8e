#include "app/ExplanationView.h"

#include "app/SceneStyle.h"
#include "common/ReplaceAll.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"

#include <algorithm>

using namespace engine;

std::string ExplanationView::text(const std::string& content) {
    return common::replaceAll("\n    " + content, "<br>", "\n    ");
}

std::shared_ptr<ScrollView> ExplanationView::create(const std::string& content, float width, float viewHeight) {
    auto label = Label::createWithSystemFont(text(content), "Arial", 34, Size(width * 2, 0), TextHAlignment::LEFT,
                                             TextVAlignment::TOP);
    label->setTextColor(Color4B(style::kBlack));
    label->setScale(0.5f);
    const float textHeight = label->getContentSize().height * 0.5f;
    auto container = Layout::create();
    container->setContentSize(Size(width, std::max(viewHeight, textHeight)));
    label->setAnchorPoint(Vec2(0.5f, 1));
    label->setPosition(Vec2(width / 2, container->getContentSize().height));
    container->addChild(label);

    const float containerHeight = container->getContentSize().height;
    auto view = ScrollView::create(Size(width, viewHeight), container);
    view->setDirection(ScrollView::Direction::VERTICAL);
    view->setBounceable(true);
    view->setSwallowTouches(false);
    view->setAnchorPoint(Vec2(0, 0));
    view->setContentOffset(Vec2(0, viewHeight - containerHeight));
    return view;
}
