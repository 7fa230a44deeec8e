#pragma once
// A text field over a background image. A tap gives it the focus: the text an
// input method commits is appended (a Chinese input method's composition is
// shown, underlined, until it is committed), backspace deletes the last
// character, return ends a single-line edit, a tap elsewhere ends any edit.
// The maximum length counts characters (code points), not bytes.

#include "engine/base/Color.h"
#include "engine/base/KeyCode.h"
#include "engine/ui/EditBoxDelegate.h"
#include "engine/ui/Widget.h"

#include <memory>
#include <string>

namespace engine {

class EventListenerKeyboard;
class EventListenerTouchOneByOne;
class Label;
class Sprite;

class EditBox : public Widget {
public:
    enum class InputMode { SINGLE_LINE, MULTI_LINE };

    /// A box of `size` whose background image is stretched to it (no image: none).
    static std::shared_ptr<EditBox> create(Size size, const std::string& backgroundImage);
    EditBox();
    ~EditBox() override;
    bool init() override;

    /// Replaces the text (cut to the maximum length); tells the delegate when it changed.
    void setText(const std::string& text);
    const std::string& getText() const { return text_; }
    /// Grey text shown while the box is empty and nothing is being composed.
    void setPlaceHolder(const std::string& text);
    const std::string& getPlaceHolder() const { return placeholder_; }
    /// Font family (or font file) and pixel size of the text.
    void setFont(const std::string& name, float size);
    void setFontName(const std::string& name);
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    void setFontColor(Color3B color);
    void setPlaceholderFont(const std::string& name, float size);
    void setPlaceholderFontColor(Color3B color);
    /// At most `characters` characters; 0 or less is no limit. Longer text is cut.
    void setMaxLength(int characters);
    int getMaxLength() const { return maxLength_; }
    /// Single-line: return ends the edit, long text scrolls. Multi-line: return adds a line, text wraps.
    void setInputMode(InputMode mode);
    InputMode getInputMode() const { return mode_; }
    /// Space between the box's edge and its text (box units; default 12).
    void setPadding(float padding);
    /// The owner told about edits (not owned; must outlive the box or be reset).
    void setDelegate(EditBoxDelegate* delegate) { delegate_ = delegate; }

    /// Takes the focus, as a tap does.
    void attachWithIME();
    /// Gives the focus up; the composition in progress is dropped.
    void detachWithIME();
    bool isEditing() const { return editing_; }

    /// Text committed by the input method (or a script); only while editing.
    void insertText(const std::string& text);
    /// The input method's text in composition (empty: composition over).
    void setComposition(const std::string& text);
    /// Deletes the last character.
    void deleteBackward();

    void setContentSize(Size size) override;
    void update(float dt) override;
    void visit(Renderer& renderer, const AffineTransform& parentToWorld, float parentOpacity) override;
    void onEnter() override;
    void onExit() override;

protected:
    void onTouchEnded(Touch* touch) override;

private:
    class TextArea;

    void endEditing(EditBoxDelegate::EndAction action, bool notify);
    void onKeyPressed(KeyCode key);
    void textChanged();
    void layoutText();
    Vec2 caretPosition() const;
    float padding() const;
    void drawCaret(Renderer& renderer, const AffineTransform& nodeToWorld, float opacity);

    std::string text_;
    std::string composition_;
    std::string placeholder_;
    std::string backgroundImage_;
    std::string fontName_ = "Arial";
    float fontSize_ = 20;
    float padding_ = 12;
    Color3B fontColor_ = Color3B::BLACK;
    int maxLength_ = 0;
    InputMode mode_ = InputMode::SINGLE_LINE;
    bool editing_ = false;
    float caretClock_ = 0;
    EditBoxDelegate* delegate_ = nullptr;
    std::shared_ptr<Sprite> background_;
    std::shared_ptr<TextArea> textArea_;
    std::shared_ptr<Label> textLabel_;
    std::shared_ptr<Label> compositionLabel_;
    std::shared_ptr<Label> placeholderLabel_;
    std::shared_ptr<EventListenerKeyboard> keyListener_;
    std::shared_ptr<EventListenerTouchOneByOne> outsideListener_;
};

} // namespace engine
