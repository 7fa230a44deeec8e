/*
 * Runs the study of one character and the steps to its neighbours. The statics hold the place and
 * the hands-free state; a step changes them and calls rebuild, which replaces the whole scene, and
 * the new one reads them in build. Touches come through the base class to ownControlTouched, timed
 * steps come through update, and side buttons go to onButtonClicked. Whichever comes first sets
 * leaving_, so nothing else acts while the transition runs.
 */
#include "scenes/textbook/GameSence560.h"

#include "app/ReviewAccess.h"
#include "app/TextbookProgress.h"
#include "common/Log.h"
#include "data/SqliteManager.h"
#include "engine/actions/Actions.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionFade.h"
#include "engine/scene/TransitionSlideInL.h"
#include "engine/scene/TransitionSlideInR.h"
#include "engine/services/Audio.h"
#include "engine/services/Files.h"
#include "engine/services/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Sprite.h"
#include "scenes/textbook/Game560SelectFontSence.h"
#include "scenes/textbook/GameSence560MyLike.h"
#include "scenes/textbook/GameSence560PlaySet.h"
#include "scenes/textbook/GameSence560Record.h"
#include "scenes/textbook/GameSence560Write.h"

#include <algorithm>
#include <cstdlib>

using namespace engine;

namespace {

// How long the card that says there is no favourite yet stays.
constexpr float kNoFavouritesSeconds = 3.5f;

// The left-column controls are laid out at these design factors; the press
// pulse swells them from there.
constexpr float kControlScaleX = 0.5f;
constexpr float kControlScaleY = 0.65f;

// A column missing from the row gives 0, and so does text that does not start with a number, so a
// caller cannot tell either from a stored 0.
int rowInt(const ResultRow& row, const char* column) {
    const auto it = row.find(column);
    return it == row.end() ? 0 : std::atoi(it->second.c_str());
}

// The daily review's recognise card for the character shown. It costs one
// indexed look-up once the card exists; a deck that cannot be opened or
// written costs the child that card, never the lesson.
void makeRecogniseCard(const std::string& character, const CharacterSenceBase::Identity& shown) {
    auto deck = openReviewDeck();
    // A deck that did not open is skipped without a word; a card that could not be written is
    // logged, and build goes on in both cases.
    if (deck && !deck->noteStudied(character, {shown.book, shown.type, shown.catalog, shown.font}, reviewToday())) {
        common::logWarning("review") << "the review card of " << character << " was not kept";
    }
}

} // namespace

int GameSence560::bookNo = 1;
int GameSence560::type = 1;
int GameSence560::catalogIndex = 1;
int GameSence560::fontIndex = 1;
// Being static, this survives each rebuild, which is how hands-free study goes on from one
// character's scene to the next.
bool GameSence560::isAutoPlay = false;

// The frame calls update at this interval, so tickCounter_ and autoplayInterval_ count seconds.
GameSence560::GameSence560() : CharacterSenceBase(Frame::quiet(1.0f)) {}

std::shared_ptr<Scene> GameSence560::createScene(int book, int table, int lesson, int font, bool autoPlay) {
    GameSence560::bookNo = book;
    GameSence560::type = table;
    GameSence560::catalogIndex = lesson;
    GameSence560::fontIndex = font;
    GameSence560::isAutoPlay = autoPlay;
    return sceneWith<GameSence560>();
}

std::shared_ptr<GameSence560> GameSence560::create() {
    return createLayer<GameSence560>();
}

CharacterSenceBase::Identity GameSence560::current() {
    return {bookNo, type, catalogIndex, fontIndex};
}

bool GameSence560::build() {
    auto* cache = Director::instance().getTextureCache();
    // Both pictures are kept as members, so toggleAutoPlay can swap them on the control without
    // asking the cache again.
    playTexture_ = cache->addImage("game560_playbtn_start.png");
    pauseTexture_ = cache->addImage("game560_playbtn_pause.png");
    auto& settings = Settings::instance();
    autoplayOrder_ = settings.getIntegerForKey("game560_autoplay_type", 1);
    autoplayInterval_ = settings.getIntegerForKey("game560_autoplay_changetime", 5);
    // An edited settings file must not leave hands-free study counting forever.
    if (autoplayInterval_ < 1) autoplayInterval_ = 5;

    const Identity shown = current();
    // This has to come first: it fills the catalogue, the character and the favourite state, which
    // the review card, the counts, the strip and the heart below rely on.
    gatherCharacter(shown);
    makeRecogniseCard(character(), shown);
    // Lesson and book selection reopen the table on this lesson. Stepping
    // within a lesson leaves the stored value as it is, so the settings file
    // is written (and synced) only when the lesson changes.
    if (settings.getIntegerForKey(TextbookProgress::lessonKey(bookNo, type), 0) != catalogIndex) {
        // The 0 read when nothing is stored matches no lesson, as lessons count from 1, so the
        // first visit is saved as well.
        TextbookProgress::saveLesson(bookNo, type, catalogIndex);
    }
    lessonCount_ = catalogue().lessonCount(bookNo, type);
    characterCount_ = catalogue().characterCount(bookNo, type, catalogIndex);

    addHeader(shown);
    addStrip([this](long index) { selectedItemEvent(index); });
    fillStrip();
    addCharacterNodes(shown);
    addControls();
    addExplanation();
    addButtons();
    addHeart();
    // The character is spoken on every build, so each step, by hand or hands-free, is heard
    // without further calls.
    playWord();
    return true;
}

// An empty lesson gives -1, which lights no card; the test also keeps std::clamp from getting an
// upper bound below its lower one. In a lesson of 6 characters, fontIndex 9 is drawn back to 6 and
// lights index 5.
void GameSence560::fillStrip() {
    // A parameter past the lesson (an edited catalogue) still opens on a card.
    const long current = characterCount_ < 1 ? -1 : std::clamp(fontIndex, 1, characterCount_) - 1;
    long index = 0;
    // The comparison uses the index before it is raised: with fontIndex 3, current is 2 and the
    // third card is lit.
    for (const auto& item : catalogue().characters(bookNo, type, catalogIndex))
        addStripItem(item.text, index++ == current);
    keepStripItemInView(current);
}

void GameSence560::addControls() {
    const auto control = [this](std::shared_ptr<Texture> texture, float py) {
        auto sprite = Sprite::createWithTexture(std::move(texture));
        sprite->setPosition(percentPoint(5.1f, py));
        applyDesignScale(*sprite, kControlScaleX, kControlScaleY);
        addChild(sprite);
        return sprite.get();
    };
    auto* cache = Director::instance().getTextureCache();
    // The scene may be built in the middle of hands-free study, so the first picture follows
    // isAutoPlay instead of starting at play.
    playControl_ = control(isAutoPlay ? pauseTexture_ : playTexture_, 58);
    prevControl_ = control(cache->addImage("game560_playbtn_prev.png"), 46);
    nextControl_ = control(cache->addImage("game560_playbtn_next.png"), 34);
    prevLessonControl_ = control(cache->addImage("game560_playbtn_prev_catalog.png"), 22);
    nextLessonControl_ = control(cache->addImage("game560_playbtn_next_catalog.png"), 10);
}

// The tag links a button to its case in onButtonClicked, so a new button needs an entry here and a
// case there.
void GameSence560::addButtons() {
    const struct {
        const char* image;
        float py;
        int tag;
    } buttons[] = {{"game560_gamebtn_write.png", 57, kWrite},
                   {"game560_gamebtn_record.png", 42, kRecords},
                   {"game560_gamebtn_playsetting.png", 27, kSettings},
                   {"game560_gamebtn_likefont.png", 12, kFavourites}};
    for (const auto& side : buttons) {
        auto button = Button::create(side.image);
        button->setPosition(percentPoint(94.5f, side.py));
        applyDesignScale(*button, 0.55f, 0.65f);
        button->setTag(side.tag);
        button->addTouchEventListener(
            [this](Node* sender, Widget::TouchEventType event) { onButtonClicked(sender, event); });
        addChild(button);
    }
}

void GameSence560::playWord() {
    speak(current());
}

// Returning true tells the base class that the touch is used up, so the heart is not tried after
// it. Only the step controls leave the scene; the play control changes its state in place.
bool GameSence560::ownControlTouched(Touch* touch) {
    if (stepControlTouched(touch)) return true;
    if (!hits(playControl_, touch)) return false;
    toggleAutoPlay();
    return true;
}

bool GameSence560::stepControlTouched(Touch* touch) {
    Sprite* touched = nullptr;
    for (Sprite* control : {nextControl_, prevControl_, nextLessonControl_, prevLessonControl_}) {
        if (hits(control, touch)) {
            touched = control;
            break;
        }
    }
    if (!touched) return false;
    // Updates stop before the step, so a hands-free tick cannot move on as well. isAutoPlay is
    // left alone, and the next scene continues hands-free if this one did.
    stopUpdate();
    // The pulse is given the factors the control was laid out with, so it starts from the size
    // already on screen.
    scaleOnce(*touched, kControlScaleX, kControlScaleY);
    if (touched == nextControl_)
        showNext(true);
    else if (touched == prevControl_)
        showPrev(true);
    else if (touched == nextLessonControl_)
        showNextCatalog();
    else
        showPrevCatalog();
    return true;
}

// Switching off also silences a pronunciation that is still playing as background music. Switching
// on speaks the character again and then waits a full interval before the first step.
void GameSence560::toggleAutoPlay() {
    if (isAutoPlay) {
        auto& audio = Audio::instance();
        if (audio.isBackgroundMusicPlaying()) audio.stopBackgroundMusic();
        isAutoPlay = false;
        playControl_->setTexture(playTexture_);
        return;
    }
    playWord();
    // Ticks left from an earlier run would shorten the first wait: stopped at 3 of 5, the scene
    // would move on after 2 seconds.
    tickCounter_ = 0;
    isAutoPlay = true;
    playControl_->setTexture(pauseTexture_);
}

void GameSence560::update(float) {
    if (!isAutoPlay || leaving_) return;
    // With an interval of 5 the first four calls return here and the fifth steps. The counter is
    // not set back, because rebuild replaces this scene and the next one starts its own count.
    if (++tickCounter_ != autoplayInterval_) return;
    // Order 1 lets the step cross into another lesson; any other stored value passes false for
    // crossLessons.
    const Catalogue::Position next = catalogue().next(bookNo, type, {catalogIndex, fontIndex}, autoplayOrder_ == 1);
    catalogIndex = next.catalog;
    fontIndex = next.font;
    rebuild(Move::SlideRight);
}

void GameSence560::showNext(bool crossLessons) {
    const Catalogue::Position next = catalogue().next(bookNo, type, {catalogIndex, fontIndex}, crossLessons);
    // Lesson and character must both be taken over before rebuild, since a step across lessons
    // changes the two together.
    catalogIndex = next.catalog;
    fontIndex = next.font;
    rebuild(Move::SlideRight);
}

void GameSence560::showPrev(bool crossLessons) {
    const Catalogue::Position previous = catalogue().previous(bookNo, type, {catalogIndex, fontIndex}, crossLessons);
    catalogIndex = previous.catalog;
    fontIndex = previous.font;
    rebuild(Move::SlideLeft);
}

void GameSence560::showNextCatalog() {
    catalogIndex = catalogue().nextLesson(bookNo, type, catalogIndex);
    // Lessons differ in length, so the old character number might not exist in the new one; 1
    // starts it from the beginning.
    fontIndex = 1;
    rebuild(Move::Fade);
}

void GameSence560::showPrevCatalog() {
    catalogIndex = catalogue().previousLesson(bookNo, type, catalogIndex);
    fontIndex = 1;
    rebuild(Move::Fade);
}

void GameSence560::selectedItemEvent(long index) {
    // Tested before the click sound, so a tap on the strip during the transition stays silent.
    if (leaving_) return;
    stopUpdate();
    playClick();
    // The strip holds this lesson's characters alone, so catalogIndex stays and index 0 becomes
    // character 1.
    fontIndex = static_cast<int>(index) + 1;
    rebuild(Move::Fade);
}

// Callers set the statics before calling, because the new scene is built from them here. leaving_
// is never cleared in this scene, so a second call while the old scene is still fading does
// nothing.
void GameSence560::rebuild(Move move) {
    if (leaving_) return;
    leaving_ = true;
    auto scene = sceneWith<GameSence560>();
    auto& director = Director::instance();
    switch (move) {
    case Move::SlideRight: director.replaceScene(TransitionSlideInR::create(1.0f, scene)); return;
    case Move::SlideLeft: director.replaceScene(TransitionSlideInL::create(1.0f, scene)); return;
    case Move::Fade: director.replaceScene(TransitionFade::create(1.0f, scene)); return;
    }
}

// Every target receives the current place and isAutoPlay, so it has what it needs to lead back
// here in the same state.
void GameSence560::onButtonClicked(Node* sender, Widget::TouchEventType event) {
    if (event != Widget::TouchEventType::ENDED || leaving_) return;
    switch (sender->getTag()) {
    case kWrite:
        leaveFor(GameSence560Write::createScene(bookNo, type, catalogIndex, fontIndex, isAutoPlay, 1, -1));
        return;
    case kRecords: leaveFor(GameSence560Record::createScene(bookNo, type, catalogIndex, fontIndex, isAutoPlay)); return;
    case kSettings:
        leaveFor(GameSence560PlaySet::createScene(bookNo, type, catalogIndex, fontIndex, isAutoPlay));
        return;
    case kFavourites: openFavourites(); return;
    default: return;
    }
}

void GameSence560::openFavourites() {
    // When there is no favourite the scene stays, and hands-free study goes on.
    SqliteManager records(Files::instance().getWritablePath());
    if (!records.openOrCreateSqliteDatebase()) return;
    // The ordering is appended to the query text, so shownFavouritesSql must end where an order
    // clause may follow. The limit leaves one row, the one with the highest id.
    const ResultRows rows = records.searchData(records.shownFavouritesSql() + " order by id desc limit 1");
    records.closeDataBase();
    if (rows.empty()) {
        Audio::instance().playEffect("ef_wrong.mp3", false, 1.0f, 0.0f, 1.0f);
        showNoFavourites();
        return;
    }
    const auto& row = rows.front();
    // The study place goes first and the favourite to open second. rowInt answers 0 for a name the
    // row lacks, so the column names must match the table letter by letter.
    leaveFor(GameSence560MyLike::createScene(bookNo, type, catalogIndex, fontIndex, isAutoPlay, rowInt(row, "book_no"),
                                             rowInt(row, "book_type"), rowInt(row, "book_calalog_index"),
                                             rowInt(row, "font_index")));
}

void GameSence560::showNoFavourites() {
    // A card over the middle of the screen for a few seconds: the button
    // answers, and says how a character becomes a favourite.
    static const std::string kCardName = "no_favourites_card";
    // An earlier card and note are taken away first, so repeated taps do not pile them up and the
    // time starts over.
    removeChildByName(kCardName);
    removeChildByName(kEmptyNoteName);
    auto card = addSpriteAt("game560_mylike_note_empty.png", 50, 45, 0.7f, 5);
    card->setName(kCardName);
    Node* note = addEmptyNote("empty_favourites.png", {text("empty_favourites_1"), text("empty_favourites_2")}, 50, 53,
                              0.45f, 6);
    // Card and note are separate children of the layer, so each runs its own sequence. Equal times
    // make them vanish together, 3.5 + 0.4 = 3.9 seconds after the tap.
    for (Node* shown : {static_cast<Node*>(card.get()), note}) {
        shown->runAction(
            Sequence::create(DelayTime::create(kNoFavouritesSeconds), FadeOut::create(0.4f), RemoveSelf::create()));
    }
}

// Unlike rebuild this does not test leaving_ itself, so a caller must have done so, as
// onButtonClicked does. The target scene is already built when it arrives here.
void GameSence560::leaveFor(std::shared_ptr<Scene> subScene) {
    stopUpdate();
    playClick();
    leaving_ = true;
    Director::instance().replaceScene(TransitionFade::create(1.0f, std::move(subScene)));
}

void GameSence560::keyback() {
    if (leaving_) return;
    playClick();
    stopUpdate();
    leaving_ = true;
    // catalogIndex is the lesson reached by stepping, not the one the child came in with, so the
    // strip opens where the study ended.
    Director::instance().replaceScene(
        TransitionFade::create(1.0f, Game560SelectFontSence::createScene(bookNo, type, catalogIndex)));
}
