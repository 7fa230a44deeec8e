/*
 * Reads a page file into text blocks and lays those out as a scrolling column of labels. load()
 * hands back at least one block, so a caller has something to show even when reading fails.
 * create() works in two passes, because positions count upwards from the bottom: it first makes
 * the labels and adds up their heights, then places them downwards from the top of a container of
 * known height.
 */
#include "scenes/entry/PageView.h"

#include "app/ExplanationView.h"
#include "common/Log.h"
#include "engine/services/Files.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"

#include <algorithm>

using namespace engine;

namespace {

using Kind = HtmlText::Block::Kind;

// Sizes at twice the design size (the labels are shown at half).
constexpr float kHeadingFontSize = 38;
constexpr float kTextFontSize = 32;
constexpr float kLineSpacing = 10;
// Design units above a block of each kind, and the list items' indent.
constexpr float kSpaceAboveHeading = 16;
constexpr float kSpaceAboveText = 8;
constexpr float kListIndent = 14;
constexpr Color4B kHeadingColour(29, 95, 166, 255);
constexpr Color4B kTextColour(43, 43, 43, 255);
constexpr Color4B kFootnoteColour(120, 120, 120, 255);
// The dialog panel's cream where the column ends.
constexpr Color3B kPaperColour(255, 244, 223);

// Wraps at twice the width and is then shown at half: a 570 unit column wraps at 1140. The height
// of 0 leaves the label as tall as its text, and the upper left anchor makes its y position its
// top edge.
std::shared_ptr<Label> blockLabel(const std::string& text, float fontSize, Color4B colour, float width) {
    auto label = Label::createWithSystemFont(text, "Arial", fontSize, Size(width * 2, 0), TextHAlignment::LEFT,
                                             TextVAlignment::TOP);
    label->setTextColor(colour);
    label->setLineSpacing(kLineSpacing);
    label->setScale(0.5f);
    label->setAnchorPoint(Vec2(0, 1));
    return label;
}

} // namespace

std::vector<HtmlText::Block> PageView::load(const std::string& path, const std::string& unreadable) {
    std::string error;
    const auto bytes = Files::readRegularFile(path, HtmlText::kMaxPageBytes, error);
    std::vector<HtmlText::Block> blocks;
    if (bytes) blocks = HtmlText::blocks(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    // Covers two cases, a failed read and a page without text; in the second `error` is empty and
    // the log gives its own reason.
    if (blocks.empty()) {
        common::logWarning("quillora") << path << ": cannot show the page: "
                                       << (error.empty() ? std::string("it holds no text") : error);
        blocks.push_back({Kind::Paragraph, unreadable});
    }
    return blocks;
}

std::shared_ptr<ScrollView> PageView::create(const std::vector<HtmlText::Block>& blocks, const std::string& footnote,
                                             float width, float viewHeight) {
    // Each label with the space above it, top to bottom.
    std::vector<std::pair<std::shared_ptr<Label>, float>> column;
    bool titleSkipped = false;
    for (const auto& block : blocks) {
        // Leaves out the first title, which the caller shows above the column. A further title
        // block is drawn like a heading.
        if (block.kind == Kind::Title && !titleSkipped) {
            titleSkipped = true;
            continue;
        }
        const bool heading = block.kind == Kind::Title || block.kind == Kind::Heading;
        const bool item = block.kind == Kind::ListItem;
        auto label = heading ? blockLabel(block.text, kHeadingFontSize, kHeadingColour, width)
                             : blockLabel(item ? "• " + block.text : block.text, kTextFontSize, kTextColour,
                                          item ? width - kListIndent : width);
        if (item) label->setPositionX(kListIndent);
        column.emplace_back(label, column.empty() ? 0 : heading ? kSpaceAboveHeading : kSpaceAboveText);
    }
    if (!footnote.empty()) column.emplace_back(blockLabel(footnote, kTextFontSize, kFootnoteColour, width), 20);

    float textHeight = 0;
    // The content size ignores the label's scale, hence the half; the placing loop below must use
    // the same sum or the column would not end at the bottom.
    for (const auto& [label, above] : column) textHeight += above + label->getContentSize().height * 0.5f;
    auto container = Layout::create();
    // At least as tall as the view, so a short text starts at the top instead of sinking to the
    // bottom.
    const float height = std::max(viewHeight, textHeight);
    container->setContentSize(Size(width, height));
    float top = height;
    for (const auto& [label, above] : column) {
        top -= above;
        label->setPositionY(top);
        top -= label->getContentSize().height * 0.5f;
        container->addChild(label);
    }

    auto view = ScrollView::create(Size(width, viewHeight), container);
    view->setDirection(ScrollView::Direction::VERTICAL);
    view->setBounceable(true);
    view->setSwallowTouches(false);
    view->setAnchorPoint(Vec2(0, 0));
    // Shows the top of the column: with a view of 276 and a text of 900 the offset is -624, and
    // with a short text it is 0.
    view->setContentOffset(Vec2(0, viewHeight - height));
    ExplanationView::addBottomFade(*view, width, kPaperColour);
    return view;
}
