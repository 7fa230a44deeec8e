/*
 * Drives a text box through the two ways input reaches it: touches and keys sent to the director's
 * event dispatcher, and text handed to the shared TextInput, whose commit and compose tell whether
 * the text was taken. The fixture puts one box into a layer of the running scene and gives it a
 * delegate that logs its callbacks, so tests can check the text as well as the order of events. A
 * box takes text only after focus() has tapped it, and it keeps the focus until something ends the
 * editing.
 */
#include "EngineTest.h"

#include "engine/events/EventDispatcher.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layer.h"
#include "engine/ui/TextInput.h"

#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

using Log = std::vector<std::string>;

EventDispatcher& input() {
    return *Director::instance().getEventDispatcher();
}

// Turns callbacks into strings in the order they come, so one comparison covers which were called,
// how often and with what text. "ended return" marks an end with EndAction::RETURN, plain "ended"
// an end with any other action.
class RecordingDelegate : public EditBoxDelegate {
public:
    void editBoxEditingDidBegin(EditBox*) override { log.push_back("began"); }
    void editBoxTextChanged(EditBox*, const std::string& text) override { log.push_back("changed " + text); }
    void editBoxReturn(EditBox*) override { log.push_back("return"); }
    void editBoxEditingDidEnd(EditBox*, EndAction action) override {
        log.push_back(action == EndAction::RETURN ? "ended return" : "ended");
    }
    Log log;
};

class EditBoxTest : public EngineTest {
protected:
    // The base SetUp has to come first, since it gives the director the renderer that the frame at
    // the end needs. The delegate is passed by address and is a fixture member, so it lasts for
    // the whole test body.
    void SetUp() override {
        EngineTest::SetUp();
        scene_ = runNewScene();
        layer_ = Layer::create();
        scene_->addChild(layer_);
        box_ = EditBox::create(Size(120, 30), "");
        box_->setPosition(Vec2(70, 70));
        box_->setDelegate(&delegate_);
        layer_->addChild(box_);
        runFrames(1);
    }

    // Press and release share the touch id and the point, which makes them one tap. A frame
    // follows each, so that whatever the engine leaves for the next frame is done before the test
    // looks.
    void tap(Vec2 p) {
        input().dispatchTouchBegan(1, p);
        runFrames(1);
        input().dispatchTouchEnded(1, p);
        runFrames(1);
    }
    void key(KeyCode code) {
        input().dispatchKeyPressed(code);
        input().dispatchKeyReleased(code);
        runFrames(1);
    }
    void focus() { tap(box_->getPosition()); }

    std::shared_ptr<Scene> scene_;
    std::shared_ptr<Layer> layer_;
    std::shared_ptr<EditBox> box_;
    RecordingDelegate delegate_;
};

} // namespace

TEST_F(EditBoxTest, TapFocusesAndCommittedTextReachesTheDelegate) {
    EXPECT_FALSE(TextInput::instance().commit("x")) << "nothing has the focus before the tap";
    focus();
    EXPECT_TRUE(box_->isEditing());
    EXPECT_TRUE(TextInput::instance().commit("永"));
    EXPECT_EQ(box_->getText(), "永");
    EXPECT_EQ(delegate_.log, (Log{"began", "changed 永"}));
}

TEST_F(EditBoxTest, MaximumLengthCountsCharactersNotBytes) {
    struct Case {
        int max;
        std::vector<std::string> commits;
        std::string expected;
    };
    // With limit 3, "ab" leaves room for one character, so "永c" is cut to "永" and "d" finds the
    // box full.
    const std::vector<Case> cases = {
        {1, {"永"}, "永"},       // three bytes, one character
        {1, {"你好"}, "你"},     // a multi-character commit is cut
        {1, {"山", "水"}, "山"}, // a full box takes nothing more
        {1, {"😀"}, "😀"},         // four bytes, one character
        {3, {"ab", "永c", "d"}, "ab永"},
        {0, {"it's 100%"}, "it's 100%"}, // no limit
    };
    for (const Case& c : cases) {
        box_->setText("");
        box_->setMaxLength(c.max);
        focus();
        for (const auto& text : c.commits) TextInput::instance().commit(text);
        EXPECT_EQ(box_->getText(), c.expected) << "max " << c.max << ", first commit " << c.commits.front();
        // Ends the editing so that the next case's tap starts from a box without the focus.
        box_->detachWithIME();
    }
}

TEST_F(EditBoxTest, BackspaceDeletesOneWholeCharacter) {
    focus();
    TextInput::instance().commit("a永😀");
    // Drops "began" and the change made by the commit. What remains is the work of the backspaces:
    // four presses on three characters give three entries.
    delegate_.log.clear();
    key(KeyCode::BACKSPACE);
    EXPECT_EQ(box_->getText(), "a永");
    key(KeyCode::BACKSPACE);
    key(KeyCode::BACKSPACE);
    key(KeyCode::BACKSPACE); // on an empty box: nothing, and no change reported
    EXPECT_EQ(box_->getText(), "");
    EXPECT_EQ(delegate_.log, (Log{"changed a永", "changed a", "changed "}));
}

// The four letters are accepted for composing although the limit is 1, while getText stays empty
// and no change is reported. The limit matters again for the committed "永", which just fits.
TEST_F(EditBoxTest, CompositionIsShownButNotTextUntilCommitted) {
    box_->setMaxLength(1);
    focus();
    EXPECT_TRUE(TextInput::instance().compose("yong"));
    key(KeyCode::BACKSPACE); // belongs to the input method while it composes
    EXPECT_EQ(box_->getText(), "");
    EXPECT_EQ(delegate_.log, (Log{"began"}));
    TextInput::instance().commit("永");
    EXPECT_EQ(box_->getText(), "永");
    key(KeyCode::BACKSPACE); // composition over: backspace is the box's again
    EXPECT_EQ(box_->getText(), "");
}

TEST_F(EditBoxTest, ReturnEndsSingleLineEditingButAddsALineInMultiLine) {
    focus();
    TextInput::instance().commit("a");
    // On a single line the key is reported first and ends the editing afterwards, hence "return"
    // before "ended return" in the log.
    key(KeyCode::ENTER);
    EXPECT_FALSE(box_->isEditing());
    EXPECT_FALSE(TextInput::instance().commit("b")) << "the box let go of the focus";
    EXPECT_EQ(delegate_.log, (Log{"began", "changed a", "return", "ended return"}));

    box_->setInputMode(EditBox::InputMode::MULTI_LINE);
    // The "a" from the first half is still in the box, so the line break and "b" are added behind
    // it.
    focus();
    key(KeyCode::ENTER);
    TextInput::instance().commit("b");
    EXPECT_EQ(box_->getText(), "a\nb");
    EXPECT_TRUE(box_->isEditing());
}

// Typing goes on at the end of the text: once it is taller than the box, its
// last line still shows inside the box and its first lines move out above.
TEST_F(EditBoxTest, MultiLineTextTallerThanTheBoxKeepsItsEndInView) {
    box_->setInputMode(EditBox::InputMode::MULTI_LINE);
    box_->setContentSize(Size(120, 60));
    focus();
    TextInput::instance().commit("one\ntwo\nthree\nfour\nfive\nsix");
    // The label showing the text, somewhere below the box, placed in box coordinates.
    const Label* text = nullptr;
    // A std::function because the lambda calls itself for the children. It knows the label by its
    // string, so if several labels showed the full text, the last one visited would win.
    std::function<void(const Node&)> find = [&](const Node& node) {
        for (const auto& child : node.getChildren()) {
            auto* label = dynamic_cast<const Label*>(child.get());
            if (label && label->getString() == box_->getText()) text = label;
            find(*child);
        }
    };
    find(*box_);
    ASSERT_NE(text, nullptr);
    // y grows upwards: the bottom edge of the box is 0 and its top edge 60.
    const Rect shown = text->getBoundingBox();
    EXPECT_GE(shown.getMinY(), 0.0f) << "the last line is inside the box";
    EXPECT_GT(shown.getMaxY(), 60.0f) << "the first lines moved out above";

    // The pointer found above is used again, so the check relies on the box keeping the same label
    // when its text changes.
    box_->setText("one");
    EXPECT_LE(text->getBoundingBox().getMaxY(), 60.0f) << "short text starts at the top again";
}

TEST_F(EditBoxTest, ControlCharactersAndMalformedTextAreDropped) {
    focus();
    // Without multi-line mode the tab and the line break are taken out one by one and the letters
    // around them stay.
    TextInput::instance().commit("a\tb\nc");
    TextInput::instance().commit("\xE6\xB0"); // a truncated three-byte sequence
    TextInput::instance().commit("\xC0\xAF"); // an overlong slash
    EXPECT_EQ(box_->getText(), "abc");
    // Malformed text leaves the old text in place instead of emptying the box.
    box_->setText("\xFF");
    EXPECT_EQ(box_->getText(), "abc");
}

TEST_F(EditBoxTest, TapElsewhereEndsEditingAndStillReachesWhatWasTapped) {
    Log buttonLog;
    auto button = Button::create("");
    button->setContentSize(Size(30, 20));
    button->setPosition(Vec2(170, 20));
    button->addClickEventListener([&](Node*) { buttonLog.push_back("clicked"); });
    layer_->addChild(button);
    focus();
    // One tap has two effects: it ends the editing, logged as plain "ended" because no return key
    // was involved, and it clicks the button. A box that kept the touch to itself would leave
    // buttonLog empty.
    tap(Vec2(170, 20));
    EXPECT_FALSE(box_->isEditing());
    EXPECT_EQ(buttonLog, (Log{"clicked"}));
    EXPECT_EQ(delegate_.log, (Log{"began", "ended"}));
}

TEST_F(EditBoxTest, BoxLeavingTheSceneLetsGoOfTheFocus) {
    focus();
    // The fixture still holds the box here, so the focus has to go because the box left the scene,
    // not because it was destroyed. The second commit repeats the check once the fixture's
    // reference is gone too.
    layer_->removeChild(box_.get());
    EXPECT_FALSE(TextInput::instance().commit("x"));
    box_.reset();
    EXPECT_FALSE(TextInput::instance().commit("x"));
}

TEST_F(EditBoxTest, DisabledBoxTakesNoFocus) {
    // focus() sends the same tap that starts editing in the other tests, so being disabled makes
    // the difference.
    box_->setEnabled(false);
    focus();
    EXPECT_FALSE(box_->isEditing());
}
