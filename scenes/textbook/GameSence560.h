#pragma once
// Character study: one character of one lesson, with its strip of the
// lesson's characters, stepping controls, hands-free study at the chosen
// interval, the favourite heart and the buttons to practice, records,
// autoplay settings and favourites. Every move to another character builds a
// new instance from the static parameters.

#include "scenes/textbook/CharacterSenceBase.h"

namespace engine {
class Texture;
} // namespace engine

class GameSence560 : public CharacterSenceBase {
public:
    static int bookNo;
    static int type;
    static int catalogIndex;
    static int fontIndex;
    static bool isAutoPlay;

    /// Stores the five parameters, then builds the scene.
    static std::shared_ptr<engine::Scene> createScene(int book, int table, int lesson, int font, bool autoPlay);
    /// The layer, built from the statics; null on failure.
    static std::shared_ptr<GameSence560> create();

    GameSence560();

    /// Speaks the current character.
    void playWord();
    /// One character forward; past the lesson's end into the next lesson when
    /// `crossLessons`, else back to the lesson's first character.
    void showNext(bool crossLessons);
    /// One character back, the same way round.
    void showPrev(bool crossLessons);
    /// Character 1 of the next or previous lesson (wrapping round the table).
    void showNextCatalog();
    void showPrevCatalog();
    /// Click, then back to lesson selection on this lesson.
    void keyback() override;

protected:
    bool build() override;
    Identity shownCharacter() const override { return current(); }
    /// The stepping controls and the autoplay switch.
    bool ownControlTouched(engine::Touch* touch) override;
    /// The autoplay tick, once a second.
    void update(float dt) override;

private:
    enum ButtonTag { kWrite = 1, kRecords = 2, kSettings = 3, kFavourites = 4 };
    enum class Move { SlideRight, SlideLeft, Fade };

    static Identity current();
    void addControls();
    void addButtons();
    void fillStrip();
    void onButtonClicked(engine::Node* sender, engine::Widget::TouchEventType type);
    void selectedItemEvent(long index);
    bool stepControlTouched(engine::Touch* touch);
    void toggleAutoPlay();
    void openFavourites();
    /// The card saying there is no favourite yet and how to make one.
    void showNoFavourites();
    /// Click, then a sub-scene that hands the study parameters back.
    void leaveFor(std::shared_ptr<engine::Scene> subScene);
    /// Moves to the character now in the statics, once; later calls are ignored.
    void rebuild(Move move);

    int lessonCount_ = 0;
    int characterCount_ = 0;
    int tickCounter_ = 0;
    int autoplayOrder_ = 1;
    int autoplayInterval_ = 5;
    std::shared_ptr<engine::Texture> playTexture_;
    std::shared_ptr<engine::Texture> pauseTexture_;
    engine::Sprite* playControl_ = nullptr;
    engine::Sprite* nextControl_ = nullptr;
    engine::Sprite* prevControl_ = nullptr;
    engine::Sprite* nextLessonControl_ = nullptr;
    engine::Sprite* prevLessonControl_ = nullptr;
};
