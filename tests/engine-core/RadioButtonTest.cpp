/*
 * Tests that a radio button group keeps one selection among its buttons and reports changes once.
 * The fixture puts three buttons on a layer and adds them to the group as well; the layer brings
 * them touches, the group ties their selection together. Tests act by tapping or by index, then
 * compare the group's index, the buttons' own flags and the list of reported events.
 */
#include "EngineTest.h"

#include "engine/events/EventDispatcher.h"
#include "engine/ui/Layer.h"
#include "engine/ui/RadioButton.h"
#include "engine/ui/RadioButtonGroup.h"

#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

EventDispatcher& input() {
    return *Director::instance().getEventDispatcher();
}

// Three 20 x 20 options side by side in a group on a layer.
class RadioButtonTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        off_ = writePng("off.png", 20, 20, Color4B(200, 200, 200, 255));
        on_ = writePng("on.png", 20, 20, Color4B(0, 160, 0, 255));
        scene_ = runNewScene();
        layer_ = Layer::create();
        scene_->addChild(layer_);
        group_ = RadioButtonGroup::create();
        layer_->addChild(group_);
        // Listening starts before any button is added, so the selection that the first button gets
        // by itself would show up in events_ if it were reported.
        group_->addEventListener([this](RadioButton* button, int index, RadioButtonGroup::EventType) {
            events_.push_back(index);
            EXPECT_EQ(button, group_->getRadioButtonByIndex(index));
        });
        for (int i = 0; i < 3; ++i) {
            auto button = RadioButton::create(off_, on_);
            // The centres are at x 20, 60 and 100, which leaves gaps of 20 between the buttons.
            button->setPosition(Vec2(20.0f + 40.0f * i, 50));
            layer_->addChild(button);
            group_->addRadioButton(button);
            buttons_.push_back(button);
        }
    }

    // A whole touch with one id, with a frame after each stage; a tap is the case where both
    // points are the same.
    void touch(Vec2 from, Vec2 to) {
        input().dispatchTouchBegan(1, from);
        runFrames(1);
        input().dispatchTouchMoved(1, to);
        runFrames(1);
        input().dispatchTouchEnded(1, to);
        runFrames(1);
    }
    void tap(int option) { touch(buttons_[option]->getPosition(), buttons_[option]->getPosition()); }

    // Asks the buttons rather than the group, so the tests can see the two disagree.
    std::vector<bool> shown() const {
        std::vector<bool> selected;
        for (const auto& b : buttons_) selected.push_back(b->isSelected());
        return selected;
    }

    std::string off_, on_;
    std::shared_ptr<Scene> scene_;
    std::shared_ptr<Layer> layer_;
    std::shared_ptr<RadioButtonGroup> group_;
    std::vector<std::shared_ptr<RadioButton>> buttons_;
    std::vector<int> events_;
};

TEST_F(RadioButtonTest, FirstAddedIsSelectedAndATapMovesTheOneSelection) {
    EXPECT_EQ(group_->getSelectedButtonIndex(), 0);
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(buttons_[0]->getInspectTexture(), "on.png");
    EXPECT_EQ(buttons_[1]->getInspectTexture(), "off.png");

    tap(2);
    EXPECT_EQ(group_->getSelectedButtonIndex(), 2);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, true}));
    // Tapping the selected option again, or leaving an option before the
    // touch ends, changes nothing and reports nothing.
    tap(2);
    // The touch ends at (190, 90), clear of the last button's right edge at 110.
    touch(buttons_[1]->getPosition(), Vec2(190, 90));
    EXPECT_EQ(group_->getSelectedButtonIndex(), 2);
    EXPECT_EQ(events_, (std::vector<int>{2}));
}

TEST_F(RadioButtonTest, SelectingByIndexIgnoresIndicesOutsideTheGroup) {
    group_->setSelectedButtonWithoutEvent(1);
    EXPECT_EQ(group_->getSelectedButtonIndex(), 1);
    EXPECT_TRUE(events_.empty());
    // With three buttons, -1 and 3 are the nearest indices outside the range 0 to 2.
    for (int index : {-1, 3, 99}) group_->setSelectedButton(index);
    EXPECT_EQ(shown(), (std::vector<bool>{false, true, false}));
    group_->setSelectedButton(0);
    // Neither the silent selection nor the ignored indices left an event behind.
    EXPECT_EQ(events_, (std::vector<int>{0}));
}

TEST_F(RadioButtonTest, RemovedOrDestroyedButtonsLeaveTheGroupConsistent) {
    tap(1);
    group_->removeRadioButton(buttons_[1].get());
    EXPECT_FALSE(buttons_[1]->isSelected());
    EXPECT_EQ(group_->getNumberOfRadioButtons(), 2);
    EXPECT_EQ(group_->getSelectedButtonIndex(), 0); // the first remaining one

    // A button that goes away with its node detaches itself.
    layer_->removeChild(buttons_[2].get());
    // The layer has let go of its reference and this was the fixture's; the group's count must
    // then fall, so the group cannot be what keeps a button alive.
    buttons_[2].reset();
    EXPECT_EQ(group_->getNumberOfRadioButtons(), 1);
    EXPECT_EQ(group_->getRadioButtonByIndex(1), nullptr);

    // A group that goes first leaves its buttons working on their own.
    layer_->removeChild(group_.get());
    group_.reset();
    // Button 1 left the group earlier but is still on the layer, so the touch reaches it and it
    // selects itself.
    tap(1);
    EXPECT_TRUE(buttons_[1]->isSelected());
}

} // namespace
