#pragma once
// The writing panel over the search screen: a child who cannot type pinyin
// writes the character with a finger on a square pad and picks it from a row
// of the best matches, updated after every stroke. While it is open it takes
// every touch and the back key, so nothing reaches the screen underneath; the
// screen only learns which character was picked.

#include "app/WritingPad.h"
#include "engine/base/Size.h"
#include "engine/ui/Node.h"
#include "engine/ui/Widget.h"
#include "scenes/search/HandwritingInput.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Button;
class Label;
class Touch;
} // namespace engine

class HandwritingPanel : public engine::Node {
public:
    /// Runs once a character's tile was tapped; the panel has closed by then
    /// and has played no click, so the receiver plays its own.
    using Chosen = std::function<void(const std::string& character)>;

    /// Names of the candidate tiles' labels ("candidate_1" is the best match).
    static constexpr const char* kCandidateName = "candidate_";

    /// A closed panel laid out for a window of `window` size.
    static std::shared_ptr<HandwritingPanel> create(engine::Size window, Chosen chosen);

    explicit HandwritingPanel(engine::Size window, Chosen chosen);

    /// Shows the panel with an empty pad (the index is built if it is not yet).
    void open();
    /// Hides the panel; what was written is wiped.
    void close();
    bool isOpen() const { return isVisible(); }
    /// Builds the board, pad, buttons and tiles, hidden.
    bool init() override;

private:
    engine::Vec2 designPoint(float x, float y) const;
    void addBoard();
    void addPad();
    void addButtons();
    void addCandidateRow();
    void registerListeners();
    engine::Label* addText(const std::string& text, float x, float y, float size, engine::Color3B colour);

    bool onTouchBegan(engine::Touch* touch);
    void onTouchMoved(engine::Touch* touch);
    void onTouchEnded();
    void wipe();
    void showCandidates();
    void onCandidateTapped(engine::Node* sender, engine::Widget::TouchEventType type);
    void onButtonTapped(engine::Node* sender, engine::Widget::TouchEventType type);

    engine::Size window_;
    Chosen chosen_;
    HandwritingInput input_;
    bool drawing_ = false;
    std::vector<std::string> candidates_;

    std::unique_ptr<WritingPad> pad_;
    engine::Button* clearButton_ = nullptr;
    engine::Label* rowHint_ = nullptr;
    std::vector<engine::Button*> tiles_;
    std::vector<engine::Label*> tileLabels_;
};
