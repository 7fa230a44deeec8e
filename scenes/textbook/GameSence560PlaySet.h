#pragma once
// Autoplay settings: how hands-free study goes on after a lesson's last
// character (next lesson or the same lesson again) and how many seconds each
// character stays. Confirm stores the choice; cancel, the back sprite and the
// back key leave without storing. Every way out returns to the character the
// study scene showed.

#include "app/SenceBase.h"
#include "engine/ui/Widget.h"

#include <vector>

namespace engine {
class Label;
class RadioButton;
class RadioButtonGroup;
class Sprite;
} // namespace engine

class GameSence560PlaySet : public SenceBase {
public:
    static int bookNo;
    static int type;
    static int catalogIndex;
    static int fontIndex;
    static bool isAutoPlay;

    /// Stores the study scene's five parameters, then builds the scene.
    static std::shared_ptr<engine::Scene> createScene(int book, int table, int lesson, int font, bool autoPlay);
    /// The layer, built from the statics; null on failure.
    static std::shared_ptr<GameSence560PlaySet> create();

    GameSence560PlaySet();

    /// Click, then back to the study scene without storing.
    void keyback() override;

protected:
    bool build() override;
    bool onTouchBegan(engine::Touch* touch) override;

private:
    enum ButtonTag { kConfirm = 1, kCancel = 2 };

    void addOptions();
    std::shared_ptr<engine::RadioButtonGroup> addGroup(const char* captionKey, float py,
                                                       const std::initializer_list<float>& optionX,
                                                       const char* optionKeyPrefix);
    void addDialogButtons();
    void onButtonClicked(engine::Node* sender, engine::Widget::TouchEventType type);
    void storeChoice() const;
    void returnToStudy();

    struct OptionText {
        engine::Label* label;
        engine::RadioButton* button;
        engine::RadioButtonGroup* group;
    };

    engine::Sprite* backSprite_ = nullptr;
    std::vector<OptionText> optionTexts_;
    engine::RadioButtonGroup* orderGroup_ = nullptr;
    engine::RadioButtonGroup* intervalGroup_ = nullptr;
    bool leaving_ = false;
};
