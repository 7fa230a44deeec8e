/*
 * Sends each finger stroke both to the visible ink and to the recogniser's input, and keeps a row
 * of tiles in step with the result. A touch the pad accepts is drawn by the pad and stored by the
 * input on the data's grid; lifting the finger ranks the finished strokes again. Visibility is the
 * open state, and the touch, key and tap handlers check it or the drawing flag before they act.
 * The nodes are built once in init(); open() and close() merely wipe them and show or hide them,
 * so init() has to run before open().
 */
#include "scenes/search/HandwritingPanel.h"

#include "app/DesignCanvas.h"
#include "app/GameUtil.h"
#include "app/SceneStyle.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/services/Audio.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "scenes/search/HandwritingIndex.h"

#include <algorithm>
#include <cmath>

using namespace engine;

namespace {

using style::kBrushFont;
using style::kCaptionColour;
const Color3B kRowHintColour(90, 120, 150);

// Where things sit, in design units (800 x 480, y up). The board's art is
// drawn at 1.6 times its size, the pad's and the tiles' at twice, so they
// stay sharp on a large window.
constexpr float kBoardX = 400, kBoardY = 243, kBoardFactor = 0.625f;
constexpr float kPadX = 400, kPadY = 294, kPadFactor = 0.5f;
constexpr float kClearX = 632, kClearY = 294, kClearFactor = 0.8f;
constexpr float kCloseX = 684, kCloseY = 428, kCloseFactor = 0.6f;
constexpr float kHintX = 168, kHintY = 300;
constexpr float kRowY = 93, kTileFactor = 0.5f, kTileStep = 71;
constexpr float kTileFontSize = 96, kTileTextFactor = 0.9f;

// The pad is smaller than the practice pads, so the ink is a little finer.
constexpr float kBrushFactor = 0.2f;

enum ButtonTag { kClear = 1, kClose = 2 };

// The click effect of every accepted tap, as on the screens.
void playClick() {
    Audio::instance().playEffect("ef_btn.mp3", false, 1.0f, 0.0f, 1.0f);
}

} // namespace

std::shared_ptr<HandwritingPanel> HandwritingPanel::create(Size window, Chosen chosen) {
    // The panel must be owned by a shared_ptr, because open() calls weak_from_this(), which yields
    // a usable pointer only for such an object.
    return initOrNull(std::make_shared<HandwritingPanel>(window, std::move(chosen)));
}

HandwritingPanel::HandwritingPanel(Size window, Chosen chosen) : window_(window), chosen_(std::move(chosen)) {}

// The order of the add calls also sets the drawing order among children with the same z, so the
// board comes first. showCandidates() uses rowHint_ and clearButton_ without a null check, so both
// have to exist before the first wipe. Hiding the panel at the end is what makes it closed, since
// isOpen() reads the visibility.
bool HandwritingPanel::init() {
    if (!Node::init()) return false;
    setContentSize(window_);
    setAnchorPoint(Vec2(0, 0));
    setPosition(Vec2(0, 0));
    addBoard();
    addPad();
    addButtons();
    addCandidateRow();
    registerListeners();
    setVisible(false);
    return true;
}

Vec2 HandwritingPanel::designPoint(float x, float y) const {
    return DesignCanvas::point(window_, x, y);
}

void HandwritingPanel::addBoard() {
    const float sx = DesignCanvas::scaleX(window_);
    const float sy = DesignCanvas::scaleY(window_);
    auto shade = Sprite::create("game626_handwrite_shade.png");
    shade->setPosition(Vec2(window_.width / 2, window_.height / 2));
    shade->setScale(sx, sy);
    addChild(shade, 0);
    auto board = Sprite::create("game626_handwrite_board.png");
    board->setPosition(designPoint(kBoardX, kBoardY));
    board->setScale(sx * kBoardFactor, sy * kBoardFactor);
    addChild(board, 0);
    addText(GameUtil::getText("game626_handwrite_hint"), kHintX, kHintY, 30, kCaptionColour);
}

// A size of 30, for instance, is laid out as a 60 point font and scaled by half of the window's
// design scale. The returned pointer does not own the label; it relies on the label staying a
// child of the panel.
Label* HandwritingPanel::addText(const std::string& value, float x, float y, float size, Color3B colour) {
    // Laid out at twice the size and shown at half, so the text stays sharp.
    auto label = Label::createWithTTF(value, kBrushFont, size * 2);
    label->setAnchorPoint(Vec2(0.5f, 0.5f));
    label->setPosition(designPoint(x, y));
    label->setScale(DesignCanvas::scaleX(window_) * 0.5f, DesignCanvas::scaleY(window_) * 0.5f);
    label->setTextColor(Color4B(colour));
    addChild(label, 1);
    return label.get();
}

void HandwritingPanel::addPad() {
    WritingPad::Look look;
    look.image = "game626_handwrite_pad.png";
    look.centre = designPoint(kPadX, kPadY);
    look.scaleX = DesignCanvas::scaleX(window_) * kPadFactor;
    look.scaleY = DesignCanvas::scaleY(window_) * kPadFactor;
    look.brushFactor = kBrushFactor;
    // Over the search screen the ink covers the pad only.
    look.canvas = WritingPad::Canvas::Pad;
    look.z = 1;
    // No character is asked for: the pad judges nothing, the recogniser ranks.
    pad_ = std::make_unique<WritingPad>(*this, look, std::string(), window_);
    // The square comes from the pad just built, so a point maps to the same place on the grid as
    // its ink has on the pad. Without this call the strokes would be measured against a square
    // that has nothing to do with the pad shown.
    input_.setSquare(pad_->writingSquare());
}

void HandwritingPanel::addButtons() {
    const struct {
        const char* image;
        float x, y, factor;
        int tag;
    } buttons[] = {{"game626_write_btn_clear.png", kClearX, kClearY, kClearFactor, kClear},
                   {"game626_handwrite_close.png", kCloseX, kCloseY, kCloseFactor, kClose}};
    for (const auto& b : buttons) {
        auto button = Button::create(b.image);
        button->setPosition(designPoint(b.x, b.y));
        // One factor for both axes keeps a button's proportions when the window is not shaped like
        // the 800 x 480 design; the board and the tiles stretch with each axis instead.
        button->setScale(DesignCanvas::scaleX(window_) * b.factor);
        button->setTag(b.tag);
        button->addTouchEventListener(
            [this](Node* sender, Widget::TouchEventType type) { onButtonTapped(sender, type); });
        addChild(button, 1);
        // Kept because showCandidates() switches this button on and off with the strokes; the
        // close button needs no such handle.
        if (b.tag == kClear) clearButton_ = button.get();
    }
}

void HandwritingPanel::addCandidateRow() {
    rowHint_ = addText("", kBoardX, kRowY, 26, kRowHintColour);
    // Centres the row on the board: eight tiles have seven steps between them, so the first sits
    // at 400 - 71 * 7 / 2 = 151.5 and the last at 151.5 + 497 = 648.5.
    const float first = kBoardX - kTileStep * (HandwritingInput::kMostCandidates - 1) / 2.0f;
    for (size_t i = 0; i < HandwritingInput::kMostCandidates; ++i) {
        auto tile = Button::create("game626_handwrite_tile.png", "game626_handwrite_tile_light.png");
        tile->setPosition(designPoint(first + kTileStep * static_cast<float>(i), kRowY));
        tile->setScale(DesignCanvas::scaleX(window_) * kTileFactor, DesignCanvas::scaleY(window_) * kTileFactor);
        // Tags count from 1 in ranking order, and onCandidateTapped() takes the 1 off again: the
        // third tile has tag 3 and stands for candidates_[2]. The order of tiles_ and tileLabels_
        // must match this, as showCandidates() fills both by index.
        tile->setTag(static_cast<int>(i) + 1);
        tile->addTouchEventListener(
            [this](Node* sender, Widget::TouchEventType type) { onCandidateTapped(sender, type); });
        const Size size = tile->getContentSize();
        auto label = Label::createWithTTF("", kBrushFont, kTileFontSize);
        label->setAnchorPoint(Vec2(0.5f, 0.5f));
        label->setPosition(Vec2(size.width / 2, size.height * 0.53f));
        // In the tile's own units: the character fills most of its square.
        label->setScale(kTileTextFactor);
        label->setTextColor(Color4B(0, 0, 0, 255));
        label->setName(kCandidateName + std::to_string(i + 1));
        tile->addChild(label, 1);
        addChild(tile, 1);
        tiles_.push_back(tile.get());
        tileLabels_.push_back(label.get());
    }
}

void HandwritingPanel::registerListeners() {
    auto touch = EventListenerTouchOneByOne::create();
    // The panel swallows every touch while it is open: a tap beside the board
    // must not search, step or delete anything underneath.
    touch->setSwallowTouches(true);
    touch->onTouchBegan = [this](Touch* t, Event*) { return onTouchBegan(t); };
    touch->onTouchMoved = [this](Touch* t, Event*) { onTouchMoved(t); };
    touch->onTouchEnded = [this](Touch*, Event*) { onTouchEnded(); };
    // A touch taken away by the system ends like a lifted finger, so what was drawn up to then
    // still counts as a stroke.
    touch->onTouchCancelled = [this](Touch*, Event*) { onTouchEnded(); };
    auto keys = EventListenerKeyboard::create();
    // While the panel is closed the key is left alone and its event is not stopped, so the screen
    // underneath can still react to it.
    keys->onKeyReleased = [this](KeyCode key, Event* event) {
        if (!isOpen() || key != KeyCode::BACK) return;
        // The back key closes the panel, not the screen.
        event->stopPropagation();
        playClick();
        close();
    };
    auto* dispatcher = Director::instance().getEventDispatcher();
    dispatcher->addEventListenerWithSceneGraphPriority(touch, this);
    dispatcher->addEventListenerWithSceneGraphPriority(keys, this);
}

// The wipe already refreshes the row, but with the state from before prepare(); the call at the
// end shows the state as it is afterwards. The callback holds the panel through a weak pointer, so
// waiting for the index does not keep the panel alive. Should it run after the panel was closed,
// it finds no strokes and leaves the tiles hidden.
void HandwritingPanel::open() {
    wipe();
    setVisible(true);
    HandwritingIndex::prepare();
    if (HandwritingIndex::state() == HandwritingIndex::State::Building) {
        // Strokes written while the index is still being built are matched
        // the moment it is there.
        HandwritingIndex::whenSettled(weak_from_this(), [this] { showCandidates(); });
    }
    showCandidates();
}

// Dropping the drawing flag first makes later move and end events of a finger still on the pad do
// nothing, so they cannot add to the wiped strokes.
void HandwritingPanel::close() {
    drawing_ = false;
    setVisible(false);
    wipe();
}

// Returning true claims the touch even when it lands beside the pad, which is what lets the
// listener swallow it; a closed panel returns false and lets it pass.
bool HandwritingPanel::onTouchBegan(Touch* touch) {
    if (!isOpen()) return false;
    const Vec2 point = touch->getLocation();
    // The flag is set only when there is a pad and it took the touch, so the move and end handlers
    // may use pad_ without checking it again.
    drawing_ = pad_ && pad_->touchBegan(point);
    if (drawing_) input_.begin(point);
    return true;
}

void HandwritingPanel::onTouchMoved(Touch* touch) {
    if (!drawing_) return;
    const Vec2 current = touch->getLocation();
    // Ink stays on the pad; a finger that slides off it draws nothing there.
    if (!pad_->contains(current)) return;
    // Leaving the pad does not end the stroke. A finger that slides off and comes back without
    // lifting continues the same one, with a straight line in the input from its last point inside
    // to the first one after its return.
    input_.add(current);
    pad_->touchMoved(touch->getPreviousLocation(), current);
}

void HandwritingPanel::onTouchEnded() {
    if (!drawing_) return;
    drawing_ = false;
    pad_->touchEnded();
    // The ranking is repeated only when a stroke was finished. A tap that gave a single grid point
    // is dropped by the input, and the row keeps its earlier matches.
    if (input_.end()) showCandidates();
}

// Ink and strokes are cleared together so that the pad never shows something the ranking does not
// know of; the refresh then empties the tiles and disables the clear button.
void HandwritingPanel::wipe() {
    if (pad_) pad_->clear();
    input_.clear();
    showCandidates();
}

// Brings the tiles, hint and clear button in line with the finished strokes; it may be called at
// any time after init(). With five matches, tiles 0 to 4 are shown and 5 to 7 are hidden with
// their text emptied.
void HandwritingPanel::showCandidates() {
    const HandwritingIndex::State state = HandwritingIndex::state();
    const auto recogniser = HandwritingIndex::recogniser();
    candidates_ = input_.candidates(recogniser.get(), HandwritingIndex::everyday());
    for (size_t i = 0; i < tiles_.size(); ++i) {
        const bool shown = i < candidates_.size();
        tiles_[i]->setVisible(shown);
        tileLabels_[i]->setString(shown ? candidates_[i] : std::string());
    }
    const bool written = input_.strokeCount() > 0;
    // The hint shares the middle of the row with the tiles, so it stays empty while there are
    // matches. Otherwise it tells apart an index that cannot be used, strokes without a match yet,
    // and an empty pad.
    std::string hint;
    if (state == HandwritingIndex::State::Failed || state == HandwritingIndex::State::Unavailable) {
        hint = GameUtil::getText("game626_handwrite_unavailable");
    } else if (candidates_.empty()) {
        hint = GameUtil::getText(written ? "game626_handwrite_wait" : "game626_handwrite_pick");
    }
    rowHint_->setString(hint);
    WritingPad::showButtonsEnabled({clearButton_}, written);
}

void HandwritingPanel::onCandidateTapped(Node* sender, Widget::TouchEventType type) {
    if (type != Widget::TouchEventType::ENDED || !sender || !isOpen()) return;
    const size_t k = static_cast<size_t>(sender->getTag());
    // Guards the index below: tag 0 is refused, and a negative tag turns into a huge unsigned
    // number that fails the upper bound.
    if (k < 1 || k > candidates_.size()) return;
    // This has to be a copy: close() wipes the strokes, which assigns a new list to candidates_,
    // and a reference into the old one would dangle by the time the receiver gets it.
    const std::string character = candidates_[k - 1];
    // The search that follows plays the click, as the search button's does.
    close();
    // An empty std::function would throw when called, so a panel made without a receiver just
    // closes.
    if (chosen_) chosen_(character);
}

void HandwritingPanel::onButtonTapped(Node* sender, Widget::TouchEventType type) {
    if (type != Widget::TouchEventType::ENDED || !sender || !isOpen()) return;
    playClick();
    if (sender->getTag() == kClear) {
        wipe();
    } else {
        close();
    }
}
