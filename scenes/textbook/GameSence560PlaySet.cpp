/*
 * Lets the user pick the autoplay order and interval from two radio groups and keeps the choice in
 * the settings. Stored values and option indexes are translated both ways by a pair of small
 * templates, so the value arrays and the option positions on screen must stay in the same order
 * and number. A touch on an option's text is passed on to its radio button. Confirm, cancel and
 * back all end in returnToStudy(), which recreates the study scene from the five static
 * parameters; only confirm writes the settings first.
 */
#include "scenes/textbook/GameSence560PlaySet.h"

#include "app/SceneStyle.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionFade.h"
#include "engine/services/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RadioButton.h"
#include "engine/ui/RadioButtonGroup.h"
#include "engine/ui/Sprite.h"
#include "scenes/textbook/GameSence560.h"

#include <array>

using namespace engine;

namespace {

// Both keys are read in addOptions() and written in storeChoice(). If one is renamed, a choice
// saved under the old key is no longer found and the first option is selected instead.
constexpr const char* kOrderKey = "game560_autoplay_type";
constexpr const char* kIntervalKey = "game560_autoplay_changetime";
// Option n of a group stands for the n-th value.
constexpr std::array<int, 2> kOrders{1, 2};
constexpr std::array<int, 3> kIntervals{5, 10, 15};

using style::kRoundFont;
const Color3B kCaptionColour(127, 1, 2);

// Finds the option index of a stored value: with kIntervals, 10 gives 1. A value that is not in
// the array, such as 7, gives 0, so the group starts with a valid selection.
template <size_t N>
int optionOf(const std::array<int, N>& values, int stored) {
    for (size_t i = 0; i < N; ++i) {
        if (values[i] == stored) return static_cast<int>(i);
    }
    return 0;
}

// The reverse of optionOf(): with kIntervals, option 2 gives 15. An index outside the array, such
// as -1 or 3, gives the first value, 5.
template <size_t N>
int valueOf(const std::array<int, N>& values, int option) {
    return option >= 0 && option < static_cast<int>(N) ? values[static_cast<size_t>(option)] : values[0];
}

} // namespace

int GameSence560PlaySet::bookNo = 1;
int GameSence560PlaySet::type = 1;
int GameSence560PlaySet::catalogIndex = 1;
int GameSence560PlaySet::fontIndex = 1;
bool GameSence560PlaySet::isAutoPlay = false;

GameSence560PlaySet::GameSence560PlaySet() : SenceBase(Frame::quiet(0)) {}

std::shared_ptr<Scene> GameSence560PlaySet::createScene(int book, int table, int lesson, int font, bool autoPlay) {
    GameSence560PlaySet::bookNo = book;
    GameSence560PlaySet::type = table;
    GameSence560PlaySet::catalogIndex = lesson;
    GameSence560PlaySet::fontIndex = font;
    GameSence560PlaySet::isAutoPlay = autoPlay;
    return sceneWith<GameSence560PlaySet>();
}

std::shared_ptr<GameSence560PlaySet> GameSence560PlaySet::create() {
    return createLayer<GameSence560PlaySet>();
}

bool GameSence560PlaySet::build() {
    addBackground("game560_playset_bg.png");
    backSprite_ = addSpriteAt("btn_fallback4.png", 93, 90, 0.9f, 0).get();
    auto title = Sprite::create("game560_playset_dialog_title.png");
    title->setPosition(Vec2(winSize_.width * 0.5f, winSize_.height / 100 * 75));
    applyDesignScale(*title, 0.8f);
    addChild(title);
    // storeChoice() dereferences both group pointers, so the groups are made before the confirm
    // button that leads to it.
    addOptions();
    addDialogButtons();
    return true;
}

void GameSence560PlaySet::addOptions() {
    auto& settings = Settings::instance();
    auto order = addGroup("playset_type_title", 51, {42, 65}, "playset_type_op");
    // The default of 1 is the first entry of kOrders, so a setting never stored and one with an
    // unknown value select the same option. The interval's default of 5 works likewise.
    order->setSelectedButtonWithoutEvent(optionOf(kOrders, settings.getIntegerForKey(kOrderKey, 1)));
    // A plain pointer is enough here because addGroup() has already added the group to this layer
    // as a child.
    orderGroup_ = order.get();
    auto interval = addGroup("playset_changetime_title", 35, {42, 57, 72}, "playset_changetime_op");
    interval->setSelectedButtonWithoutEvent(optionOf(kIntervals, settings.getIntegerForKey(kIntervalKey, 5)));
    intervalGroup_ = interval.get();
}

// Makes one radio button and one text for each entry of optionX, all at height py. The texts are
// looked up by prefix and a number from 1, so three positions with "playset_changetime_op" need
// the keys ending in op1, op2 and op3.
std::shared_ptr<RadioButtonGroup> GameSence560PlaySet::addGroup(const char* captionKey, float py,
                                                                const std::initializer_list<float>& optionX,
                                                                const char* optionKeyPrefix) {
    auto caption = Label::createWithTTF(text(captionKey), kRoundFont, 50);
    caption->setTextColor(Color4B(kCaptionColour));
    caption->setPosition(percentPoint(25, py));
    applyDesignScale(*caption, 0.5f);
    addChild(caption);

    auto group = RadioButtonGroup::create();
    addChild(group);
    int option = 1;
    for (float px : optionX) {
        auto button = RadioButton::create("game560_playset_radionoff.png", "game560_playset_radionon.png");
        // The button is anchored at its right edge and the text at its left, so they face each
        // other across a small gap: for px 42 the button ends at 42 and the text starts at 44.
        button->setAnchorPoint(Vec2(1, 0.5f));
        button->setPosition(percentPoint(px, py));
        button->setScale(designScaleX() * 0.8f);
        addChild(button);
        // The order of adding decides the button's index in the group, and that index is what
        // optionOf() and valueOf() work with.
        group->addRadioButton(button);

        auto label = Label::createWithTTF(text(optionKeyPrefix + std::to_string(option++)), kRoundFont, 50);
        label->setTextColor(Color4B(0, 0, 0, 255));
        label->setAnchorPoint(Vec2(0, 0.5f));
        label->setPosition(percentPoint(px + 2, py));
        applyDesignScale(*label, 0.5f);
        addChild(label);
        optionTexts_.push_back({label.get(), button.get(), group.get()});
    }
    return group;
}

void GameSence560PlaySet::addDialogButtons() {
    const struct {
        const char* image;
        float px;
        int tag;
    } buttons[] = {{"game560_playset_dialog_btn1.png", 35, kConfirm}, {"game560_playset_dialog_btn2.png", 65, kCancel}};
    for (const auto& side : buttons) {
        auto button = Button::create(side.image);
        button->setPosition(percentPoint(side.px, 15));
        button->setScale(designScaleX() * 0.8f);
        button->setTag(side.tag);
        button->addTouchEventListener(
            [this](Node* sender, Widget::TouchEventType event) { onButtonClicked(sender, event); });
        addChild(button);
    }
}

void GameSence560PlaySet::onButtonClicked(Node* sender, Widget::TouchEventType event) {
    // Acts only when the touch ends on the button, and no longer once the scene is being left, so
    // a second tap cannot store or leave again.
    if (event != Widget::TouchEventType::ENDED || leaving_) return;
    const int tag = sender->getTag();
    if (tag != kConfirm && tag != kCancel) return;
    // Stored before the study scene is created, so the new scene can already read the new values.
    if (tag == kConfirm) storeChoice();
    playClick();
    returnToStudy();
}

void GameSence560PlaySet::storeChoice() const {
    auto& settings = Settings::instance();
    // Order and interval are one choice: stored in one write.
    const Settings::Batch together(settings);
    // The batch above is a named local, so it lasts until the function returns and covers both
    // writes.
    settings.setIntegerForKey(kOrderKey, valueOf(kOrders, orderGroup_->getSelectedButtonIndex()));
    settings.setIntegerForKey(kIntervalKey, valueOf(kIntervals, intervalGroup_->getSelectedButtonIndex()));
}

bool GameSence560PlaySet::onTouchBegan(Touch* touch) {
    if (hits(backSprite_, touch)) {
        keyback();
        return true;
    }
    // A child taps the words as often as the bubble beside them.
    for (const OptionText& option : optionTexts_) {
        // Each text keeps its own group, so touching an interval text cannot change the order.
        if (hits(option.label, touch)) option.group->setSelectedButton(option.button);
    }
    return true;
}

void GameSence560PlaySet::keyback() {
    if (leaving_) return;
    playClick();
    returnToStudy();
}

// Does not check leaving_ itself; callers must do so first, as keyback() and onButtonClicked() do.
void GameSence560PlaySet::returnToStudy() {
    leaving_ = true;
    Director::instance().replaceScene(
        TransitionFade::create(1.0f, GameSence560::createScene(bookNo, type, catalogIndex, fontIndex, isAutoPlay)));
}
