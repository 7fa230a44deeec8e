/*
 * Runs one daily review as a small state machine. build() loads the session into cards_, and step_
 * then takes each card from Question to Revealed (recognise) or Judged (write), after which
 * answer() records the result and nextCard() moves on or ends with the summary. Each step rebuilds
 * its nodes under root_, while the writing pad hangs under padRoot_, so the child's ink stays
 * visible beside the answer. card() is valid only while cards_ is not empty, so step_ must be Note
 * whenever there is no card to show.
 */
#include "scenes/textbook/GameSence560Review.h"

#include "app/ReviewAccess.h"
#include "app/SceneStyle.h"
#include "common/Log.h"
#include "engine/events/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionFade.h"
#include "engine/services/Audio.h"
#include "engine/services/Files.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "gif/InstantGifData.h"
#include "scenes/textbook/Game560SelectBookSence.h"

#include <tuple>

using namespace engine;

// Read only by keyback(), to choose the bookshelf's position; the cards carry their own book
// number.
int GameSence560Review::bookNo = 1;

namespace {

using style::kBlack;
using style::kBrushFont;
using style::kCaptionColour;
using style::kHeaderColour;
using style::kRoundFont;
// Also works as a switch: addText() loads this name as a system font and takes any other font name
// as a TTF font.
constexpr const char* kTextFont = "Arial";
const Color3B kInk(60, 40, 20);

// The card's two columns: the character or its clues on the left, the
// answer (or the pad) on the right.
constexpr float kLeftX = 27;
// The column positions are in the units of percentPoint(), and the widgets of a column are placed
// as offsets from them: the listen button at kRightX + 14 lands at 86.
constexpr float kRightX = 72;
constexpr float kPadY = 47;
constexpr float kPadFactor = 0.72f;
constexpr float kPlateFactor = 0.8f;
constexpr float kButtonFactor = 0.5f;
constexpr const char* kPadImage = "game560_review_pad.png";

} // namespace

GameSence560Review::GameSence560Review() : SenceBase(Frame::quiet(1.0f)), catalogue_(Catalogue::fromCache()) {}

GameSence560Review::~GameSence560Review() = default;

std::shared_ptr<Scene> GameSence560Review::createScene(int book) {
    bookNo = book;
    return sceneWith<GameSence560Review>();
}

std::shared_ptr<GameSence560Review> GameSence560Review::create() {
    return createLayer<GameSence560Review>();
}

// Returns true in every case, because a deck that cannot be opened and an empty session are shown
// as notes with a way out. padRoot_ has to exist before showCard(), which empties it at once. It
// is added at order 0 and the step nodes at 1, so labels and buttons draw above the pad.
bool GameSence560Review::build() {
    addBackground("game560_review_bg.png");
    backSprite_ = addSpriteAt("btn_fallback4.png", 93, 90, 1, 3).get();
    auto padRoot = Node::create();
    addChild(padRoot, 0);
    padRoot_ = padRoot.get();

    if (!loadSession()) {
        showNote("game560_review_note_error.png", {text("review_error_1"), text("review_error_2")});
    } else if (cards_.empty()) {
        // The child who came for a review learns when to come back.
        std::vector<std::string> lines = {text("review_empty_1")};
        // Both 0 and the unknown value -1 leave this line out, so the note has two lines or three.
        if (dueTomorrow_ > 0) lines.push_back(ReviewTally::fill(text("review_empty_tomorrow"), dueTomorrow_));
        lines.push_back(text("review_empty_2"));
        showNote("game560_review_note_empty.png", lines);
    } else {
        showCard();
    }
    return true;
}

// On failure cards_ stays empty and dueTomorrow_ stays -1, so build() has to test the result
// before it looks at cards_.
bool GameSence560Review::loadSession() {
    const auto deck = openReviewDeck();
    if (!deck) return false;
    const review::ReviewDay today = reviewToday();
    cards_ = deck->session(today, reviewDailyLimit());
    // Tomorrow is counted only when today brings nothing, since no other screen mentions it.
    if (cards_.empty()) dueTomorrow_ = deck->dueCount(review::ReviewDay{today.number + 1}, reviewDailyLimit());
    return true;
}

// Starts a step with an empty root_. Callers must set character_ and padButtons_ after this call,
// not before, because both are cleared here.
Node& GameSence560Review::freshRoot() {
    // These raw pointers lead into the old root_, which is freed one step later, so they must not
    // outlive this change of step.
    padButtons_[0] = padButtons_[1] = nullptr;
    // Steps change from the card's own buttons: the old nodes stay alive
    // until the next step, so the button being handled is not destroyed
    // under its own callback.
    if (root_) {
        // The reference is taken before removeFromParent(), which could otherwise release the last
        // owner. Assigning it also drops the root held until now: building the third step frees
        // the nodes of the first.
        retired_ = root_->shared_from_this();
        root_->removeFromParent();
    }
    auto root = Node::create();
    addChild(root, 1);
    root_ = root.get();
    character_ = nullptr;
    return *root_;
}

// Looks the text up by the place stored in the card, not by bookNo, which may name a different
// book.
std::string GameSence560Review::entry(Catalogue::Field field) const {
    const review::CardPlace& at = card().place;
    return catalogue_.entry(field, at.bookNo, at.bookType, at.catalogIndex, at.fontIndex);
}

// The pronunciation plays on the background music channel, so stopping first cuts off a reading
// still in progress when the child taps again.
void GameSence560Review::speakCard() const {
    const review::CardPlace& at = card().place;
    auto& audio = Audio::instance();
    audio.stopBackgroundMusic();
    audio.playBackgroundMusic(Catalogue::pronunciationPath(at.bookNo, at.bookType, at.catalogIndex, at.fontIndex),
                              false);
}

// Adds a centred label and returns it, so that callers can name it or replace its scale. A size of
// 44 therefore appears as 22 before the design scale.
std::shared_ptr<Label> GameSence560Review::addText(Node& parent, const std::string& line, const std::string& font,
                                                   float size, float px, float py, Color3B colour) {
    auto label =
        font == kTextFont ? Label::createWithSystemFont(line, font, size) : Label::createWithTTF(line, font, size);
    label->setTextColor(Color4B(colour));
    label->setAnchorPoint(Vec2(0.5f, 0.5f));
    label->setPosition(percentPoint(px, py));
    // Drawn at twice the size and shown at half, so the text stays sharp.
    applyDesignScale(*label, 0.5f);
    parent.addChild(label);
    return label;
}

// Acts only when the touch ends on the button, not on its start or its moves. The action is moved
// into the listener and so lives as long as the button does.
std::shared_ptr<Button> GameSence560Review::addButton(Node& parent, const std::string& image, float px, float py,
                                                      float factor, std::function<void()> action) {
    auto button = Button::create(image);
    button->setPosition(percentPoint(px, py));
    applyDesignScale(*button, factor);
    button->addTouchEventListener([action = std::move(action)](Node*, Widget::TouchEventType type) {
        if (type != Widget::TouchEventType::ENDED) return;
        playClick();
        // The action may replace the whole step together with this button, so it comes last and
        // nothing here uses the button afterwards.
        action();
    });
    parent.addChild(button);
    return button;
}

// Adds straight to root_, so it must follow freshRoot(). index_ counts from 0 but is shown from 1:
// the first of 12 cards reads "1/12".
void GameSence560Review::addProgress() {
    auto plate = Sprite::create("game560_write_titlebg.png");
    plate->setPosition(percentPoint(9.5f, 91));
    applyDesignScale(*plate, 0.55f, 0.5f);
    root_->addChild(plate);
    const std::string count = std::to_string(index_ + 1) + "/" + std::to_string(cards_.size());
    // The count in a larger size than the title: it is what the child looks for.
    for (const auto& [line, py, size] :
         {std::tuple{text("review_title"), 94.5f, 28.0f}, std::tuple{count, 88.2f, 40.0f}}) {
        // Made here rather than through addText() because these lines are anchored at their left
        // edge: a longer count such as "10/12" grows to the right and keeps its start.
        auto label = Label::createWithSystemFont(line, kTextFont, size);
        label->setTextColor(Color4B(kHeaderColour));
        label->setAnchorPoint(Vec2(0, 0.5f));
        label->setPosition(percentPoint(2.2f, py));
        applyDesignScale(*label, 0.5f);
        root_->addChild(label);
    }
}

// Shows the current card's stroke order, or the plain character when there is no animation for it.
// With a factor of 0.8 the plate is scaled by 0.64 and the fallback character by 0.4.
void GameSence560Review::addStrokeAnimation(Node& parent, float px, float py, float factor) {
    // The plate at 0.8 of the animation, as on the practice screen, so the
    // animation's own square lies on the plate's paper.
    auto plate = Sprite::create("game560_review_card.png");
    plate->setPosition(percentPoint(px, py));
    applyDesignScale(*plate, factor * 0.8f);
    parent.addChild(plate);
    StrokeAnimationPlace place;
    // The place takes the plain percentages, unlike the plate, whose position is already converted
    // by percentPoint().
    place.at = Vec2(px, py);
    place.animationFactor = factor;
    place.characterFontSize = 300;
    place.characterFactor = factor * 0.5f;
    character_ = addStrokeAnimationOrCharacter(parent, card().character, place).node();
}

// Removes the previous card's ink, which was kept through its answer, then picks the screen by the
// card's kind. index_ must already point at the card to show.
void GameSence560Review::showCard() {
    padRoot_->removeAllChildren();
    pad_.reset();
    if (card().kind == review::CardKind::Write) {
        showWrite();
    } else {
        showRecognise();
    }
}

// Used by both recognise steps, so the character keeps its place when the answer appears. The
// scale set here replaces the half from addText(): 0.8 * 0.5 = 0.4, which shows the size 360 as
// 144. Setting character_ makes the character react to touches.
void GameSence560Review::addBigCharacter(Node& parent) {
    auto plate = Sprite::create("game560_review_card.png");
    plate->setPosition(percentPoint(kLeftX, 47));
    applyDesignScale(*plate, kPlateFactor);
    parent.addChild(plate);
    auto big = addText(parent, card().character, kBrushFont, 360, kLeftX, 47, kBlack);
    applyDesignScale(*big, kPlateFactor * 0.5f);
    character_ = big.get();
}

void GameSence560Review::showRecognise() {
    step_ = Step::Question;
    Node& root = freshRoot();
    addProgress();
    addBigCharacter(root);
    addText(root, text("review_read_tip"), kTextFont, 40, kRightX, 66, kCaptionColour);
    addButton(root, "game560_review_btn_show.png", kRightX, 48, 0.75f, [this] { revealRecognise(); });
}

// Reached from the show button and from a tap on the character. The first call leaves Question, so
// a second one returns without speaking or rebuilding again.
void GameSence560Review::revealRecognise() {
    if (step_ != Step::Question) return;
    step_ = Step::Revealed;
    speakCard();
    Node& root = freshRoot();
    addProgress();
    addBigCharacter(root);

    addText(root, entry(Catalogue::Field::Pinyin), kRoundFont, 110, kRightX, 76, kBlack);
    addButton(root, "game560_review_btn_listen.png", kRightX + 14, 76, kButtonFactor, [this] { speakCard(); });
    addText(root, text("zuci") + "  " + entry(Catalogue::Field::Words), kTextFont, 40, kRightX, 60, kInk);
    addText(root, text("review_read_check"), kTextFont, 40, kRightX, 42, kCaptionColour);
    // The child's word is the whole judgement here: known is rated Good and unknown Again, and the
    // tally gets the same yes or no.
    addButton(root, "game560_review_btn_know.png", kRightX - 11, 26, 0.6f,
              [this] { answer(review::Rating::Good, ReviewTally::recognisedAnswer(true)); });
    addButton(root, "game560_review_btn_unknown.png", kRightX + 11, 26, 0.6f,
              [this] { answer(review::Rating::Again, ReviewTally::recognisedAnswer(false)); });
}

// Builds the question first and the pad last, because showPadButtons() needs both the buttons and
// the pad. The words have the character blanked out, so that they hint at it without giving it
// away. The pad goes under padRoot_, which lets freshRoot() change the step without wiping the
// ink.
void GameSence560Review::showWrite() {
    step_ = Step::Question;
    Node& root = freshRoot();
    addProgress();
    addText(root, text("review_write_tip"), kTextFont, 36, kLeftX, 78, kCaptionColour);
    addText(root, entry(Catalogue::Field::Pinyin), kRoundFont, 120, kLeftX, 62, kBlack);
    addButton(root, "game560_review_btn_listen.png", kLeftX - 17, 62, kButtonFactor, [this] { speakCard(); });
    addText(root, text("zuci"), kTextFont, 36, kLeftX, 46, kCaptionColour);
    auto words = addText(root, ReviewTally::blankedWords(entry(Catalogue::Field::Words), card().character), kTextFont,
                         60, kLeftX, 36, kInk);
    words->setName("review_words");
    padButtons_[0] = addButton(root, "game560_write_btn_clear.png", kRightX - 10, 8, 0.6f, [this] {
                         // A button outlives its step for a while in retired_, so the callback
                         // checks the step and the pad before it touches the ink.
                         if (step_ != Step::Question || !pad_) return;
                         pad_->clear();
                         showPadButtons();
                     }).get();
    padButtons_[1] = addButton(root, "game560_write_btn_save.png", kRightX + 10, 8, 0.6f, [this] {
                         // A blank sheet cannot be handed in. The empty optional asks for a
                         // judgement by the strokes instead of by the child.
                         if (step_ == Step::Question && pad_ && pad_->hasInk()) judgeWrite(std::nullopt);
                     }).get();
    WritingPad::Look look;
    look.image = kPadImage;
    look.centre = percentPoint(kRightX, kPadY);
    // The pad takes finished scales rather than going through applyDesignScale(), so the design
    // scale is multiplied in here for each axis.
    look.scaleX = designScaleX() * kPadFactor;
    look.scaleY = designScaleY() * kPadFactor;
    // Written from memory: no hint follows a wrong stroke; the stars at the
    // end are the answer, and the right animation follows.
    pad_ = std::make_unique<WritingPad>(*padRoot_, look, card().character, winSize_);
    showPadButtons();
    speakCard();
}

// Has to be called whenever the pad turns from blank to inked or back: after it is made, after a
// clear and on the first ink of a stroke.
void GameSence560Review::showPadButtons() {
    // Faded until there is ink, as on the practice pad, so a child sees that
    // there is nothing to wipe or hand in yet.
    WritingPad::showButtonsEnabled({padButtons_[0], padButtons_[1]}, pad_ && pad_->hasInk());
}

// Can run twice for one card. The save button calls it without a rating, which freezes the pad and
// shows the answer. If the coach has no strokes to judge by, the right and wrong buttons of that
// answer call it again with the child's own rating, which is then recorded.
void GameSence560Review::judgeWrite(std::optional<review::Rating> selfAnswer) {
    if (!pad_) return;
    // The tally counts written cards in stars, so the child's verdict is translated: Good counts
    // as 3 stars, anything else as 0.
    if (selfAnswer) {
        // A character whose strokes are unknown: the child compared the sheet
        // with the animation and said how it went.
        answer(*selfAnswer, ReviewTally::writtenAnswer(*selfAnswer == review::Rating::Good ? 3 : 0));
        return;
    }
    step_ = Step::Judged;
    // Stops further writing but leaves the ink in view, so the child can compare it with the
    // animation.
    pad_->setEnabled(false);
    const bool judged = pad_->coach().active();
    showWriteAnswer(pad_->coach().stars(), judged);
}

// Shows the correct character beside the child's sheet. Without a judgement it returns before the
// star row, so `stars` has no effect in that case.
void GameSence560Review::showWriteAnswer(int stars, bool judged) {
    Node& root = freshRoot();
    addProgress();
    addText(root, entry(Catalogue::Field::Pinyin), kRoundFont, 100, kLeftX, 81, kBlack);
    addStrokeAnimation(root, kLeftX, 50, 0.8f);
    addText(root, entry(Catalogue::Field::Words), kTextFont, 56, kLeftX, 22, kInk)->setName("review_words");
    if (!judged) {
        addText(root, text("review_write_self"), kTextFont, 34, kRightX, 88, kCaptionColour);
        addButton(root, "game560_review_btn_right.png", kRightX - 10, 8, 0.6f,
                  [this] { judgeWrite(review::Rating::Good); });
        addButton(root, "game560_review_btn_wrong.png", kRightX + 10, 8, 0.6f,
                  [this] { judgeWrite(review::Rating::Again); });
        return;
    }
    // The stars above the pad, the verdict beside them, clear of the back button.
    const float unit = designScaleX();
    addStarRow(root, stars, percentPoint(kRightX - 9, 87), unit * 0.75f, unit * 34);
    // Three stars or more read as good, two as hard, one or none as again. The rating itself comes
    // from ratingForStars() below, so a change to one of the two needs a look at the other.
    const char* verdict = stars >= 3 ? "review_write_good" : stars == 2 ? "review_write_hard" : "review_write_again";
    addText(root, text(verdict), kTextFont, 36, kRightX + 7, 87, kCaptionColour);
    addButton(root, "game560_review_btn_next.png", kRightX, 8, 0.6f,
              [this, stars] { answer(review::ratingForStars(stars), ReviewTally::writtenAnswer(stars)); });
}

// Records one answer and moves on even when it could not be stored: the child sees a notice, the
// summary counts the card as not kept, and the card is not asked again in this session. Once the
// summary is up step_ stays Note, so a late call is dropped.
void GameSence560Review::answer(review::Rating rating, const ReviewTally::Answer& given) {
    if (step_ == Step::Note) return;
    step_ = Step::Note;
    // The deck is opened again for each answer, and the day is asked for again too, so neither is
    // carried over from loadSession().
    auto deck = openReviewDeck();
    if (!deck || !deck->answer(card().id, rating, reviewToday())) {
        common::logWarning("review") << "the review answer of " << card().character << " was not kept";
        showNotice(text("review_answer_failed"), 50, 4, "notice_answer_not_saved.png");
        tally_.addNotKept();
    } else {
        tally_.addKept(given);
    }
    nextCard();
}

// index_ stops at the last card instead of passing it, which keeps card() valid during the
// summary. With 5 cards, index_ 4 gives 5 < 5, which is false, and the session ends.
void GameSence560Review::nextCard() {
    if (index_ + 1 < static_cast<int>(cards_.size())) {
        ++index_;
        showCard();
        return;
    }
    showSummary();
}

// The ink is not part of root_, so it has to be removed here or it would stay behind the note.
void GameSence560Review::showSummary() {
    padRoot_->removeAllChildren();
    pad_.reset();
    Audio::instance().playEffect("ef_success.mp3", false, 1.0f, 0.0f, 1.0f);
    showNote("game560_review_note_done.png", tally_.summaryLines());
}

// Ends the card flow: in the Note step touches reach only the back button and the finish button.
void GameSence560Review::showNote(const std::string& image, const std::vector<std::string>& lines) {
    step_ = Step::Note;
    Node& root = freshRoot();
    auto note = Sprite::create(image);
    note->setPosition(percentPoint(50, 54));
    applyDesignScale(*note, 0.8f);
    root.addChild(note);
    // The lines sit on the card's paper, below its ribbon, centred.
    const float top = lines.size() > 3 ? 64 : 62;
    // Four lines or more start higher and sit closer: four fall at 64, 56, 48 and 40, three at 62,
    // 52 and 42.
    const float step = lines.size() > 3 ? 8 : 10;
    for (size_t i = 0; i < lines.size(); ++i) {
        addText(root, lines[i], kTextFont, 44, 50, top - step * static_cast<float>(i), kInk);
    }
    addButton(root, "game560_review_btn_finish.png", 50, 13, 0.6f, [this] { keyback(); });
}

// The back button is tested first, so it works in every step. Each touch is claimed, whether or
// not it hit something.
bool GameSence560Review::onTouchBegan(Touch* touch) {
    if (hits(backSprite_, touch)) {
        keyback();
        return true;
    }
    // step_ is tested before card(), which matters because a session without cards stays in Note
    // and card() would then index an empty vector.
    if (step_ == Step::Question && card().kind == review::CardKind::Recognise && hits(character_, touch)) {
        revealRecognise();
    } else if (step_ == Step::Revealed && hits(character_, touch)) {
        speakCard();
    } else if (pad_ && step_ == Step::Question) {
        // Only write cards have a pad, so a touch on a recognise card in its question does not get
        // here.
        pad_->touchBegan(touch->getLocation());
    }
    return true;
}

// The ink state is read before the move, so the buttons are refreshed only when the pad turns from
// blank to inked and not on every later move.
void GameSence560Review::onTouchMoved(Touch* touch) {
    if (!pad_ || step_ != Step::Question) return;
    const bool inked = pad_->hasInk();
    if (pad_->touchMoved(touch->getPreviousLocation(), touch->getLocation()) && !inked) showPadButtons();
}

void GameSence560Review::onTouchEnded(Touch*) {
    if (pad_ && step_ == Step::Question) pad_->touchEnded();
}

// A cancelled touch closes the stroke just as a lifted finger does, so that no stroke is left
// open.
void GameSence560Review::onTouchCancelled(Touch*) {
    if (pad_ && step_ == Step::Question) pad_->touchEnded();
}

// Leaving halfway keeps the answers given so far, since answer() stores each one as it is made;
// only the cards not yet answered are left undone.
void GameSence560Review::keyback() {
    playClick();
    stopUpdate();
    Director::instance().replaceScene(TransitionFade::create(1.0f, Game560SelectBookSence::createScene(bookNo, true)));
}
