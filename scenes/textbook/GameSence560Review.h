#pragma once
// The daily review, opened from the bookshelf: today's cards one after the
// other. A recognise card shows the character; the child reads it aloud,
// taps to hear it with its pinyin and words, and says whether it was known.
// A write card plays the character and shows its pinyin and its words with
// the character hidden; the child writes it on the pad, the stars of the
// strokes are the answer, and the character's stroke-order animation shows
// how it is written. A short summary ends the session; a day without cards
// and a deck that cannot be opened each get a friendly card of their own.

#include "app/Catalogue.h"
#include "app/SenceBase.h"
#include "app/WritingPad.h"
#include "review/ReviewDeck.h"
#include "scenes/textbook/ReviewTally.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Label;
class Node;
class Sprite;
} // namespace engine

class GameSence560Review : public SenceBase {
public:
    /// The book the bookshelf is scrolled to when the review ends.
    static int bookNo;

    /// Stores `book` in `bookNo`, then builds the scene.
    static std::shared_ptr<engine::Scene> createScene(int book);
    /// The layer, built from the statics; null on failure.
    static std::shared_ptr<GameSence560Review> create();

    GameSence560Review();
    ~GameSence560Review() override;

    /// Button sound, then back to the bookshelf.
    void keyback() override;

protected:
    bool build() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;

private:
    enum class Step { Question, Revealed, Judged, Note };

    /// Reads today's session; false (with `error`) when the deck cannot be opened.
    bool loadSession();
    void showCard();
    void showRecognise();
    void revealRecognise();
    void showWrite();
    /// The pad's clear and save buttons, faded while the pad is blank.
    void showPadButtons();
    void judgeWrite(std::optional<review::Rating> selfAnswer);
    void showWriteAnswer(int stars, bool judged);
    void showSummary();
    /// A message card (`image` with `lines`) and the button back to the shelf.
    void showNote(const std::string& image, const std::vector<std::string>& lines);

    /// Records the answer to the current card, counts it in the summary only
    /// when the review log kept it, and moves to the next card.
    void answer(review::Rating rating, const ReviewTally::Answer& given);
    void nextCard();
    void speakCard() const;

    /// Empties the card's nodes for a new step.
    engine::Node& freshRoot();
    void addProgress();
    std::shared_ptr<engine::Label> addText(engine::Node& parent, const std::string& text, const std::string& font,
                                           float size, float px, float py, engine::Color3B colour);
    std::shared_ptr<engine::Button> addButton(engine::Node& parent, const std::string& image, float px, float py,
                                              float factor, std::function<void()> action);
    /// The recognise card's character, large on its practice square.
    void addBigCharacter(engine::Node& parent);
    void addStrokeAnimation(engine::Node& parent, float px, float py, float factor);
    std::string entry(Catalogue::Field field) const;
    const review::Card& card() const { return cards_[static_cast<size_t>(index_)]; }

    Catalogue catalogue_;
    std::vector<review::Card> cards_;
    int index_ = 0;
    // Cards the next day brings, told on a day without any; -1 unknown.
    int dueTomorrow_ = -1;
    Step step_ = Step::Note;
    ReviewTally tally_;
    engine::Sprite* backSprite_ = nullptr;
    /// The current card's nodes, except the pad.
    engine::Node* root_ = nullptr;
    /// The previous step's nodes, kept until the step after.
    std::shared_ptr<engine::Node> retired_;
    /// The write card's pad and ink, kept while its answer is shown.
    engine::Node* padRoot_ = nullptr;
    std::unique_ptr<WritingPad> pad_;
    engine::Button* padButtons_[2] = {nullptr, nullptr};
    engine::Node* character_ = nullptr;
};
