/*
 * Runs a text field that is edited only at its end: committed text lives in text_, an input
 * method's unfinished text in composition_, and layoutText turns both into label positions. A tap
 * that ends on the box leads to attachWithIME, which makes the box the receiver of TextInput and
 * listens for touches elsewhere; endEditing undoes both. Changes to the committed text go through
 * textChanged, which updates the label, lays out again and then tells the delegate. The caret has
 * no node of its own: visit draws it after the children, at a place worked out from the label
 * positions of the last layout.
 */
#include "engine/ui/EditBox.h"

#include "common/Log.h"
#include "common/Utf8.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextInput.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Seconds the caret is shown, then hidden, while editing.
constexpr float kCaretHalfPeriod = 0.5f;
constexpr float kCaretWidth = 2.0f;
// Runs before the scene-graph listeners, so a tap elsewhere ends the edit
// before the tapped button acts.
constexpr int kOutsideTouchPriority = -1;
const Color3B kPlaceholderGrey(150, 150, 150);
const Color3B kCompositionBlue(40, 90, 200);

// A line feed (0x0A) counts as a control character here, so insertText has to make its own
// exception for multi-line boxes.
bool isControl(char32_t c) {
    return c < 0x20 || c == 0x7F;
}

} // namespace

// Holds the box's labels at the box's own coordinates and draws them only
// inside the box less a margin at top and bottom, so that text scrolled up
// in a multi-line box ends inside the background's rim instead of over it.
class EditBox::TextArea : public Node {
public:
    // Set by layoutText: half the padding in multi-line mode, zero in single-line mode.
    float margin = 0;

    void visit(Renderer& renderer, const AffineTransform& parentToWorld, float parentOpacity) override {
        if (!isVisible()) return;
        const AffineTransform world = parentToWorld * getNodeToParentTransform();
        const Size size = getContentSize();
        // A box 100 high with a margin of 6 clips to 88 units starting at y = 6. A box lower than
        // two margins gets a height of zero, not a negative one.
        const float height = std::max(0.0f, size.height - 2 * margin);
        renderer.pushClip(world.applyToRect(Rect(0, std::min(margin, size.height), size.width, height)));
        Node::visit(renderer, parentToWorld, parentOpacity);
        renderer.popClip();
    }
};

std::shared_ptr<EditBox> EditBox::create(Size size, const std::string& backgroundImage) {
    auto box = std::make_shared<EditBox>();
    // Has to be set before init, which makes the background sprite from it.
    box->backgroundImage_ = backgroundImage;
    if (!box->init()) return nullptr;
    // Comes after init, because this stretches the background and places the labels that init
    // made.
    box->setContentSize(size);
    return box;
}

EditBox::EditBox() = default;

// Both the input receiver and the outside listener hold a raw pointer to this box, so they must be
// gone before it is. Unlike endEditing, this does not call the delegate.
EditBox::~EditBox() {
    TextInput::instance().clearReceiver(this);
    if (outsideListener_) Director::instance().getEventDispatcher()->removeEventListener(outsideListener_.get());
}

bool EditBox::init() {
    if (!Widget::init()) return false;
    if (!backgroundImage_.empty()) {
        background_ = Sprite::create(backgroundImage_);
        // Drawn behind the text area. A sprite that cannot be made leaves the box without a
        // background but does not fail init, while a missing label does.
        if (background_) addChild(background_, -1);
    }
    textLabel_ = Label::createWithSystemFont("", fontName_, fontSize_);
    compositionLabel_ = Label::createWithSystemFont("", fontName_, fontSize_);
    placeholderLabel_ = Label::createWithSystemFont("", fontName_, fontSize_);
    if (!textLabel_ || !compositionLabel_ || !placeholderLabel_) return false;
    textLabel_->setTextColor(Color4B(fontColor_, 255));
    compositionLabel_->setTextColor(Color4B(kCompositionBlue, 255));
    placeholderLabel_->setTextColor(Color4B(kPlaceholderGrey, 255));
    textArea_ = std::make_shared<TextArea>();
    // With its anchor in the corner and no offset, the area shares the box's coordinates;
    // caretPosition uses label positions as box positions because of this.
    textArea_->setAnchorPoint(Vec2(0, 0));
    textArea_->addChild(placeholderLabel_);
    textArea_->addChild(textLabel_);
    textArea_->addChild(compositionLabel_);
    addChild(textArea_);
    setTouchEnabled(true);
    return true;
}

void EditBox::setContentSize(Size size) {
    Widget::setContentSize(size);
    // The null checks here and in layoutText let this run before init has made the children.
    if (textArea_) textArea_->setContentSize(size);
    if (background_) {
        const Size image = background_->getContentSize();
        background_->setPosition(size.width / 2, size.height / 2);
        // An image of 50x20 in a box of 200x40 is scaled by 4 and 2. An image without a size is
        // left alone, as the division would have no result.
        if (image.width > 0 && image.height > 0) {
            background_->setScale(size.width / image.width, size.height / image.height);
        }
    }
    layoutText();
}

// Works on whole characters, so the cut never splits a multi-byte sequence. Text equal to the
// present one returns early, so a delegate that sets the same text again from its callback does
// not loop.
void EditBox::setText(const std::string& text) {
    std::vector<std::string> characters = common::Utf8::characters(text);
    // No characters from a non-empty string means that it could not be split; an empty string is
    // valid and clears the box.
    if (characters.empty() && !text.empty()) {
        common::logWarning("engine") << "edit box text is not UTF-8; the box keeps its text";
        return;
    }
    if (maxLength_ > 0 && characters.size() > static_cast<size_t>(maxLength_)) characters.resize(maxLength_);
    std::string next;
    for (const auto& c : characters) next += c;
    if (next == text_) return;
    text_ = std::move(next);
    textChanged();
}

void EditBox::setPlaceHolder(const std::string& text) {
    placeholder_ = text;
    placeholderLabel_->setString(text);
    layoutText();
}

// The placeholder keeps its own font, set by setPlaceholderFont. The stored size also sets the
// caret's height.
void EditBox::setFont(const std::string& name, float size) {
    fontName_ = name;
    fontSize_ = size;
    for (Label* label : {textLabel_.get(), compositionLabel_.get()}) {
        label->setSystemFontName(name);
        label->setSystemFontSize(size);
    }
    layoutText();
}

void EditBox::setFontName(const std::string& name) {
    setFont(name, fontSize_);
}

void EditBox::setFontSize(float size) {
    setFont(fontName_, size);
}

void EditBox::setFontColor(Color3B color) {
    fontColor_ = color;
    textLabel_->setTextColor(Color4B(color, 255));
}

void EditBox::setPlaceholderFont(const std::string& name, float size) {
    placeholderLabel_->setSystemFontName(name);
    placeholderLabel_->setSystemFontSize(size);
    layoutText();
}

void EditBox::setPlaceholderFontColor(Color3B color) {
    placeholderLabel_->setTextColor(Color4B(color, 255));
}

void EditBox::setMaxLength(int characters) {
    maxLength_ = std::max(0, characters);
    // Applies the new limit to the text already there; when nothing is cut, setText sees equal
    // text and the delegate hears nothing. Passing text_ itself works because setText builds the
    // new string before it replaces the member.
    setText(text_);
}

// Only the layout changes: line breaks already in the text stay in it after a switch to
// single-line.
void EditBox::setInputMode(InputMode mode) {
    mode_ = mode;
    layoutText();
}

// Does nothing when the box is already being edited, so the listener is added once per edit. The
// delegate is called last, when everything is registered, and may end the edit from its callback.
void EditBox::attachWithIME() {
    if (editing_) return;
    editing_ = true;
    caretClock_ = 0;
    // The caret blinks only while editing: a box nobody types in costs no frames.
    scheduleUpdate();
    noteChange();
    TextInput::instance().setReceiver(
        this, [this](const std::string& text) { insertText(text); },
        [this](const std::string& text) { setComposition(text); });
    TextInput::instance().setInputArea(getBoundingBoxInWorld());
    outsideListener_ = EventListenerTouchOneByOne::create();
    outsideListener_->onTouchBegan = [this](Touch* touch, Event*) {
        // Never claims the touch: whatever was tapped still gets it.
        const Vec2 point = touch->getLocation();
        auto keepAlive = outsideListener_; // ending the edit unregisters this very listener
        // A touch on the box itself keeps the edit going, unless the box or a node above it is
        // hidden.
        if (editing_ && !(isVisibleInTree() && hitTest(point))) endEditing(EditBoxDelegate::EndAction::UNKNOWN, true);
        return false;
    };
    Director::instance().getEventDispatcher()->addEventListenerWithFixedPriority(outsideListener_,
                                                                                 kOutsideTouchPriority);
    if (delegate_) delegate_->editBoxEditingDidBegin(this);
}

void EditBox::detachWithIME() {
    endEditing(EditBoxDelegate::EndAction::UNKNOWN, true);
}

// All ways of ending an edit meet here: return, a tap elsewhere, detachWithIME and leaving the
// scene. The flag is cleared first, so a nested call returns at once and the delegate hears of the
// end once per edit.
void EditBox::endEditing(EditBoxDelegate::EndAction action, bool notify) {
    if (!editing_) return;
    editing_ = false;
    unscheduleUpdate();
    noteChange();
    TextInput::instance().clearReceiver(this);
    if (outsideListener_) {
        Director::instance().getEventDispatcher()->removeEventListener(outsideListener_.get());
        outsideListener_.reset();
    }
    composition_.clear();
    compositionLabel_->setString("");
    layoutText();
    if (notify && delegate_) delegate_->editBoxEditingDidEnd(this, action);
}

// Appends committed text, filtered and cut to the room left. Malformed text is refused before the
// composition is touched; valid text ends the composition even if none of it can be added.
void EditBox::insertText(const std::string& text) {
    if (!editing_) return;
    std::u32string codePoints;
    if (!common::Utf8::decode(text, codePoints)) {
        common::logWarning("engine") << "edit box ignored text that is not UTF-8";
        return;
    }
    composition_.clear();
    compositionLabel_->setString("");
    // With a limit of 10 and 8 characters present, room is 2 and "abc" adds "ab". Without a limit,
    // room equals the incoming count, so the loop never stops early.
    long room = maxLength_ > 0 ? maxLength_ - common::Utf8::length(text_) : static_cast<long>(codePoints.size());
    std::string added;
    for (char32_t c : codePoints) {
        if (room <= 0) break;
        const bool lineBreak = c == U'\n' && mode_ == InputMode::MULTI_LINE;
        // Skipped characters do not use up room, since the count goes down only after one is
        // added.
        if (isControl(c) && !lineBreak) continue;
        added += common::Utf8::encode(c);
        --room;
    }
    // The text is unchanged, so the delegate is not told, but the cleared composition still needs
    // a new layout.
    if (added.empty()) {
        layoutText();
        return;
    }
    text_ += added;
    textChanged();
}

// The composition stays out of text_: it does not count against the maximum length and the
// delegate is not told of it. Restarting the clock keeps the caret visible while composing.
void EditBox::setComposition(const std::string& text) {
    if (!editing_ || text == composition_) return;
    composition_ = text;
    compositionLabel_->setString(text);
    caretClock_ = 0;
    layoutText();
}

// Needs no edit in progress; onKeyPressed makes that check for the key.
void EditBox::deleteBackward() {
    if (text_.empty()) return;
    std::vector<std::string> characters = common::Utf8::characters(text_);
    if (characters.empty()) {
        text_.clear();
    } else {
        // Removes all the bytes of the last character: "aé" is 3 bytes, "é" takes 2 of them, and 1
        // is left.
        text_.resize(text_.size() - characters.back().size());
    }
    textChanged();
}

// The label gets its string before the layout, which reads the label's size. The delegate comes
// last, so it sees the box in its new state.
void EditBox::textChanged() {
    caretClock_ = 0;
    textLabel_->setString(text_);
    layoutText();
    if (delegate_) delegate_->editBoxTextChanged(this, text_);
}

void EditBox::onKeyPressed(KeyCode key) {
    // The key listener is registered for as long as the box is in a scene, not just during an
    // edit.
    if (!editing_) return;
    // While composing, the input method owns these keys.
    if (!composition_.empty()) return;
    if (key == KeyCode::BACKSPACE) {
        deleteBackward();
    } else if (key == KeyCode::ENTER) {
        if (mode_ == InputMode::MULTI_LINE) {
            insertText("\n");
            return;
        }
        // The delegate hears of the return while the box is still editing. If it ends the edit
        // itself, the call below does nothing.
        if (delegate_) delegate_->editBoxReturn(this);
        endEditing(EditBoxDelegate::EndAction::RETURN, true);
    }
}

void EditBox::setPadding(float padding) {
    padding_ = std::max(0.0f, padding);
    layoutText();
}

// Capped so that both sides fit: a box 20 wide with a padding of 12 uses 10. The stored value is
// kept and counts again when the box grows.
float EditBox::padding() const {
    return std::min(padding_, getContentSize().width / 2);
}

// Places the labels from the text, mode, padding and size; y grows upwards, so the top edge is at
// size.height. Whatever changes one of these has to call it, since the caret is placed from the
// same labels.
void EditBox::layoutText() {
    if (!textLabel_) return;
    const Size size = getContentSize();
    const float pad = padding();
    const float available = std::max(0.0f, size.width - 2 * pad);
    textArea_->margin = mode_ == InputMode::MULTI_LINE ? pad / 2 : 0;
    const bool empty = text_.empty() && composition_.empty();
    placeholderLabel_->setVisible(empty && !placeholder_.empty());
    if (mode_ == InputMode::MULTI_LINE) {
        for (Label* label : {textLabel_.get(), placeholderLabel_.get()}) {
            // A height of zero lets the label grow with its wrapped lines. The label lays itself
            // out within this call, so the sizes read below are current.
            label->setDimensions(available, 0);
            label->setAnchorPoint(Vec2(0, 1));
        }
        placeholderLabel_->setPosition(pad, size.height - pad);
        // The composition follows the text on a line of its own at the bottom.
        compositionLabel_->setAnchorPoint(Vec2(0, 1));
        const float textHeight = text_.empty() ? 0 : textLabel_->getContentSize().height;
        const float composingHeight = composition_.empty() ? 0 : compositionLabel_->getContentSize().height;
        // Text taller than the box slides up so that its end, where typing
        // happens, stays in view.
        const float room = std::max(0.0f, size.height - 2 * pad);
        // In a box 100 high with a padding of 12, room is 76. Text of 80 and a composition of 20
        // give a shift of 24: the text starts at 112, the composition at 32, and it ends at 12,
        // just on the padding.
        const float shift = std::max(0.0f, textHeight + composingHeight - room);
        textLabel_->setPosition(pad, size.height - pad + shift);
        compositionLabel_->setPosition(pad, size.height - pad + shift - textHeight);
        return;
    }
    for (Label* label : {textLabel_.get(), compositionLabel_.get(), placeholderLabel_.get()}) {
        // No fixed size: the label is as wide as its text and does not wrap.
        label->setDimensions(0, 0);
        label->setAnchorPoint(Vec2(0, 0.5f));
    }
    placeholderLabel_->setPosition(pad, size.height / 2);
    const float textWidth = text_.empty() ? 0 : textLabel_->getContentSize().width;
    const float composingWidth = composition_.empty() ? 0 : compositionLabel_->getContentSize().width;
    // Long text slides left so that its end, where typing happens, stays in view.
    const float shift = std::max(0.0f, textWidth + composingWidth + kCaretWidth - available);
    textLabel_->setPosition(pad - shift, size.height / 2);
    compositionLabel_->setPosition(pad - shift + textWidth, size.height / 2);
}

// Returns the caret's lower left corner in box coordinates, after the composition if there is one,
// else after the text.
Vec2 EditBox::caretPosition() const {
    if (!composition_.empty()) {
        const Vec2 p = compositionLabel_->getPosition();
        const Size s = compositionLabel_->getContentSize();
        // Multi-line labels hang from their top edge and single-line ones are centred, so the
        // bottom is a whole or half a height below the position.
        return mode_ == InputMode::MULTI_LINE ? Vec2(p.x + s.width, p.y - s.height)
                                              : Vec2(p.x + s.width, p.y - s.height / 2);
    }
    const Vec2 p = textLabel_->getPosition();
    const Size s = text_.empty() ? Size(0, fontSize_ * 1.2f) : textLabel_->getContentSize();
    if (mode_ == InputMode::SINGLE_LINE) return Vec2(p.x + s.width, p.y - s.height / 2);
    // Multi-line: after the last line when it is a short one, else at the box's right.
    const size_t lineStart = text_.rfind('\n');
    const std::string lastLine = lineStart == std::string::npos ? text_ : text_.substr(lineStart + 1);
    // The text label knows only its overall size, so the last line is measured with a label of its
    // own.
    auto probe = Label::createWithSystemFont(lastLine, fontName_, fontSize_);
    const float lineWidth = lastLine.empty() || !probe ? 0 : probe->getContentSize().width;
    const float lineHeight = probe && !lastLine.empty() ? probe->getContentSize().height : fontSize_ * 1.2f;
    // A last line of 300 in a box 200 wide with a padding of 12 stops at 188.
    const float x = std::min(p.x + lineWidth, getContentSize().width - padding());
    // After a trailing line break the label's height already includes the empty last line, so the
    // caret moves down to it.
    return Vec2(x, p.y - std::max(s.height, lineHeight));
}

void EditBox::update(float dt) {
    Widget::update(dt);
    if (!editing_) return;
    const bool shown = std::fmod(caretClock_, 2 * kCaretHalfPeriod) < kCaretHalfPeriod;
    caretClock_ += dt;
    // Reports a change only when the blink flips: a step from 0.49 to 0.51 seconds does, one from
    // 0.1 to 0.12 does not.
    if (shown != (std::fmod(caretClock_, 2 * kCaretHalfPeriod) < kCaretHalfPeriod)) noteChange();
}

void EditBox::visit(Renderer& renderer, const AffineTransform& parentToWorld, float parentOpacity) {
    if (!isVisible()) return;
    const AffineTransform world = parentToWorld * getNodeToParentTransform();
    const Size size = getContentSize();
    renderer.pushClip(world.applyToRect(Rect(0, 0, size.width, size.height)));
    // The children come first, so the caret lies over the text, and both stay inside the clip.
    // Each pushClip needs its popClip, so no return may come between them.
    Widget::visit(renderer, parentToWorld, parentOpacity);
    const float opacity = parentOpacity * getOpacity() / 255.0f;
    if (editing_ && std::fmod(caretClock_, 2 * kCaretHalfPeriod) < kCaretHalfPeriod)
        drawCaret(renderer, world, opacity);
    renderer.popClip();
}

void EditBox::drawCaret(Renderer& renderer, const AffineTransform& nodeToWorld, float opacity) {
    const Vec2 bottom = caretPosition();
    const float height = fontSize_ * 1.1f;
    const Color4B color(fontColor_, static_cast<uint8_t>(255 * opacity));
    renderer.fillRect(nodeToWorld * AffineTransform::translation(bottom.x, bottom.y), Size(kCaretWidth, height), color);
    if (composition_.empty()) return;
    // The composition is underlined, as input methods show it.
    const Vec2 p = compositionLabel_->getPosition();
    const Size s = compositionLabel_->getContentSize();
    const float y = mode_ == InputMode::MULTI_LINE ? p.y - s.height : p.y - s.height / 2;
    renderer.fillRect(nodeToWorld * AffineTransform::translation(p.x, y), Size(s.width, kCaretWidth),
                      Color4B(kCompositionBlue, static_cast<uint8_t>(255 * opacity)));
}

void EditBox::onEnter() {
    Widget::onEnter();
    // Keeps a second call from registering another listener; onExit resets the pointer so that the
    // next entry registers again.
    if (keyListener_) return;
    keyListener_ = EventListenerKeyboard::create();
    keyListener_->onKeyPressed = [this](KeyCode key, Event*) { onKeyPressed(key); };
    Director::instance().getEventDispatcher()->addEventListenerWithSceneGraphPriority(keyListener_, this);
}

void EditBox::onExit() {
    // Done before the base class leaves the scene, and the delegate is told as for any other end.
    endEditing(EditBoxDelegate::EndAction::UNKNOWN, true);
    if (keyListener_) {
        Director::instance().getEventDispatcher()->removeEventListener(keyListener_.get());
        keyListener_.reset();
    }
    Widget::onExit();
}

void EditBox::onTouchEnded(Touch* touch) {
    // Read before the base class handles the touch, which may clear the highlight.
    const bool inside = isHighlighted();
    Widget::onTouchEnded(touch);
    if (inside && isEnabled()) attachWithIME();
}

} // namespace engine
