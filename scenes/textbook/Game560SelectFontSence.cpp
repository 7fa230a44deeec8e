/*
 * Shows the lessons of one character table as cards and sends the child from there to study,
 * listening or printing. The statics say which book, table and lesson to show; build fetches the
 * catalogue, saves the book and table, and lets LessonGrid divide the lessons into cards. Buttons
 * on the cards carry their lesson and character number in tag and name, so one handler serves all
 * buttons of a kind. Switching the table changes the statics and builds the whole scene anew.
 */
#include "scenes/textbook/Game560SelectFontSence.h"

#include "app/PracticePrinter.h"
#include "app/TextbookProgress.h"
#include "data/SqliteManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionFade.h"
#include "engine/scene/TransitionFlipX.h"
#include "engine/services/Audio.h"
#include "engine/services/Files.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Sprite.h"
#include "scenes/textbook/Game560SelectBookSence.h"
#include "scenes/textbook/GameSence560.h"

#include <cstdio>
#include <cstdlib>

using namespace engine;

namespace {
constexpr float kUpdateInterval = 2.0f;
// The card image is shown at this scale; the card is as large as the shown image.
constexpr float kCardScaleX = 0.7f;
constexpr float kCardScaleY = 0.58f;
// The lesson cards fill the strip's height, which reaches the window's bottom
// edge: each card is drawn this much smaller within its place, and the strip
// keeps the first and the last card clear of the window's sides.
constexpr float kCardInset = 0.95f;
constexpr float kStripPadding = 12;
const Color4B kInk(0, 0, 0, 255);

// A point at (x %, y %) of a card.
Vec2 onCard(const Node& card, LessonGrid::Percent at) {
    // buildCard sets the card's content size to the size of the shown image, so percentages refer
    // to what is seen: on a card 400 wide, x = 50 gives 200.
    const Size size = card.getContentSize();
    return Vec2(size.width / 100 * at.x, size.height / 100 * at.y);
}

std::shared_ptr<Label> cardLabel(const std::string& text, float fontSize, Color4B color) {
    auto label = Label::createWithSystemFont(text, "Arial", fontSize);
    label->setTextColor(color);
    label->setAnchorPoint(Vec2(0.5f, 0.5f));
    // Text is rendered at fontSize and shown at half of it, so callers pass double the size they
    // want. The pinyin's 30 becomes 15 here, and kCardInset takes it to 14.25 in the strip's
    // units.
    label->setScale(0.5f);
    return label;
}

} // namespace

// These outlive the scene and must hold the wanted place before sceneWith is called, as the new
// layer takes no arguments.
int Game560SelectFontSence::bookNo = 1;
int Game560SelectFontSence::type = 1;
int Game560SelectFontSence::catalogIndex = 1;

Game560SelectFontSence::Game560SelectFontSence()
    : SenceBase(Frame::quiet(kUpdateInterval)), catalogue_(engine::ValueMap{}) {}

// Defined here, where SqliteManager is a complete type; the header only declares it, and the
// unique_ptr needs the full class to delete it.
Game560SelectFontSence::~Game560SelectFontSence() = default;

std::shared_ptr<Scene> Game560SelectFontSence::createScene(int book, int table, int lesson) {
    bookNo = book;
    type = table;
    catalogIndex = lesson;
    return sceneWith<Game560SelectFontSence>();
}

std::shared_ptr<Game560SelectFontSence> Game560SelectFontSence::create() {
    return createLayer<Game560SelectFontSence>();
}

bool Game560SelectFontSence::build() {
    // The constructor leaves catalogue_ empty, so this must come before buildLessonList, which
    // takes its lesson and character counts from it.
    catalogue_ = Catalogue::fromCache();
    createRecordTables();
    // With both values saved, keyback finds this book again and the book screen reopens it on this
    // table. The lesson is not saved here; GameSence560 does that when a character is opened.
    TextbookProgress::saveBook(bookNo);
    TextbookProgress::saveType(bookNo, type);

    addBackground("game560_gatebg.png");
    backButton_ = addSpriteAt("btn_fallback4.png", 93, 90, 1, 0).get();
    addTableSwitch();
    buildLessonList();
    return true;
}

void Game560SelectFontSence::createRecordTables() {
    sqliteManager_ = std::make_unique<SqliteManager>(Files::instance().getWritablePath());
    // A database that cannot be opened does not keep the screen from opening, since the lesson
    // cards come from the catalogue alone.
    if (!sqliteManager_->openOrCreateSqliteDatebase()) return;
    // They exist from the second visit on; that failure is expected.
    sqliteManager_->createTable_record_game560();
    sqliteManager_->createTable_font_game560();
    sqliteManager_->createTable_likefont_game560();
    sqliteManager_->closeDataBase();
}

void Game560SelectFontSence::addTableSwitch() {
    auto button = Button::create(type == 2 ? "game560_gate_btn_shizi.png" : "game560_gate_btn_xiezi.png");
    button->setPosition(percentPoint(8, 90));
    applyDesignScale(*button, 0.45f, 0.57f);
    button->addTouchEventListener(
        [this](Node* sender, Widget::TouchEventType event) { onButtonClicked(sender, event); });
    addChild(button);
}

void Game560SelectFontSence::buildLessonList() {
    auto list = ListView::create();
    list->setDirection(ListView::Direction::HORIZONTAL);
    list->setBounceEnabled(true);
    list->setContentSize(Size(800, 400));
    applyDesignScale(*list, 1);
    list->setItemsMargin(10);
    list->setPadding(kStripPadding);
    list->setAnchorPoint(Vec2(0.5f, 0.5f));
    list->setPosition(Vec2(winSize_.width * 0.5f, winSize_.height / 100 * 41.2f));
    list->setScrollBarPositionFromCorner(Vec2(7, 7));
    addChild(list);
    listView_ = list.get();

    // The count comes from catalogue data, so it passes through clampCount before it decides how
    // many look-ups and cards follow.
    const int lessons = LessonGrid::clampCount(catalogue_.lessonCount(bookNo, type), LessonGrid::kMaxLessons);
    std::vector<int> counts;
    // Lessons count from 1 and the vector from 0, so counts[0] belongs to lesson 1; skipping a
    // lesson here would shift all that follow.
    for (int i = 1; i <= lessons; ++i) counts.push_back(catalogue_.characterCount(bookNo, type, i));
    // A long lesson can take several cards, so a place on the strip is not a lesson number. If
    // lesson 1 fills cards 0 and 1, lesson 2 starts at index 2, which is why the jump below asks
    // firstCardOf.
    const std::vector<LessonGrid::Card> cards = LessonGrid::cards(counts);
    for (const LessonGrid::Card& card : cards) list->pushBackCustomItem(buildCard(card));
    // A lesson that is not on the strip finds no card: the strip stays at its start.
    list->jumpToItem(LessonGrid::firstCardOf(cards, catalogIndex), Vec2(0.5f, 0.5f), Vec2(0.5f, 0.5f));
}

std::shared_ptr<Layout> Game560SelectFontSence::buildCard(const LessonGrid::Card& card) {
    auto background = Button::create("game560_gate_listbg.png", "game560_gate_listbg_light.png");
    background->setScale(kCardScaleX, kCardScaleY);
    background->setScale9Enabled(true);
    // The card gets the size of the scaled image, because the content size of the background
    // itself does not follow its scale.
    const Size shown(background->getContentSize().width * kCardScaleX,
                     background->getContentSize().height * kCardScaleY);
    auto cardNode = Layout::create();
    cardNode->setContentSize(shown);
    cardNode->setTag(card.lesson);
    background->setPosition(Vec2(shown.width * 0.5f, shown.height * 0.5f));
    // Added before the title, buttons and labels, which are given no z order, so that they are
    // drawn over it.
    cardNode->addChild(background);
    addCardTitle(*cardNode, card);
    addPrintButton(*cardNode, card.lesson);
    // Both ends are included. The numbers run on through all cards of a lesson, so a button's tag
    // is the character's number in the lesson, not its place on the card.
    for (int font = card.firstFont; font <= card.lastFont; ++font) addCharacter(*cardNode, card.lesson, font);
    // Scaling the finished card shrinks everything on it together, while its content size, from
    // which onCard placed the children, stays as it was.
    cardNode->setScale(kCardInset);
    return cardNode;
}

std::string Game560SelectFontSence::cardTitle(const LessonGrid::Card& card) const {
    std::string title = text(Catalogue::bookNameKey(bookNo)) + "-" + text(Catalogue::tableTitleKey(type)) + "-" +
                        catalogue_.lessonName(bookNo, type, card.lesson);
    // part counts from 0, so the first of two cards ends in （1/2）; a lesson that fits on one card
    // gets no such ending.
    if (card.parts > 1) title += "（" + std::to_string(card.part + 1) + "/" + std::to_string(card.parts) + "）";
    return title;
}

void Game560SelectFontSence::addCardTitle(Layout& cardNode, const LessonGrid::Card& card) {
    auto title = cardLabel(cardTitle(card), 32, Color4B::WHITE);
    title->setPosition(onCard(cardNode, {50, 91}));
    cardNode.addChild(title);
}

void Game560SelectFontSence::addPrintButton(Layout& cardNode, int lesson) {
    auto button = Button::create("btn_print.png");
    button->setScale(0.62f);
    button->setPosition(onCard(cardNode, {92, 91}));
    // The tag holds the lesson alone, so on a lesson split over several cards each print button
    // prints the same whole lesson.
    button->setTag(lesson);
    button->setName("print");
    button->addTouchEventListener(
        [this](Node* sender, Widget::TouchEventType event) { onPrintButtonClicked(sender, event); });
    cardNode.addChild(button);
}

void Game560SelectFontSence::addCharacter(Layout& cardNode, int lesson, int font) {
    const LessonGrid::Slot slot = LessonGrid::slotOf(font);
    // A button has one integer tag, which is taken by the character's number, so the lesson
    // travels in its name as text and the handlers turn it back with atoi.
    const std::string lessonName = std::to_string(lesson);

    auto button = Button::create("game560_gate_itembg.png", "game560_gate_itembg_light.png");
    button->setScale(0.23f, 0.25f);
    button->setPosition(onCard(cardNode, slot.button));
    button->setTag(font);
    button->setName(lessonName);
    button->addTouchEventListener(
        [this](Node* sender, Widget::TouchEventType event) { onFontButtonClicked(sender, event); });
    cardNode.addChild(button);

    auto character = cardLabel(catalogue_.entry(Catalogue::Field::Character, bookNo, type, lesson, font), 46, kInk);
    character->setPosition(onCard(cardNode, slot.character));
    cardNode.addChild(character);

    // Large enough to read at the smallest window (about 14 px at 800 x 480).
    auto pinyin = cardLabel(catalogue_.entry(Catalogue::Field::Pinyin, bookNo, type, lesson, font), 30, kInk);
    pinyin->setPosition(onCard(cardNode, slot.pinyin));
    cardNode.addChild(pinyin);

    auto play = Button::create("game560_gate_itemplay.png", "game560_gate_itemplay_light.png");
    play->setScale(0.35f, 0.42f);
    play->setPosition(onCard(cardNode, slot.play));
    play->setTag(font);
    play->setName(lessonName);
    play->addTouchEventListener(
        [this](Node* sender, Widget::TouchEventType event) { onPlayButtonClicked(sender, event); });
    cardNode.addChild(play);
}

// The saved lesson is looked up under the new table, because each table remembers its own. The
// statics are then set directly and bookNo stays; the new scene's build saves the changed table.
void Game560SelectFontSence::onButtonClicked(Node*, Widget::TouchEventType event) {
    if (event != Widget::TouchEventType::ENDED) return;
    playClick();
    const int newType = TextbookProgress::otherType(type);
    const int lesson = TextbookProgress::savedLesson(bookNo, newType);
    type = newType;
    catalogIndex = lesson;
    Director::instance().replaceScene(TransitionFade::create(1.0f, sceneWith<Game560SelectFontSence>()));
}

void Game560SelectFontSence::onFontButtonClicked(Node* sender, Widget::TouchEventType event) {
    if (event != Widget::TouchEventType::ENDED) return;
    playClick();
    // addCharacter stored the lesson in the name and the character's number in the tag; both must
    // be read back the same way.
    const int lesson = std::atoi(sender->getName().c_str());
    const int font = sender->getTag();
    // The last argument opens the study scene with hands-free study switched off.
    Director::instance().replaceScene(
        TransitionFade::create(1.0f, GameSence560::createScene(bookNo, type, lesson, font, false)));
}

void Game560SelectFontSence::onPlayButtonClicked(Node* sender, Widget::TouchEventType event) {
    if (event != Widget::TouchEventType::ENDED) return;
    const int lesson = std::atoi(sender->getName().c_str());
    const int font = sender->getTag();
    auto& audio = Audio::instance();
    // The pronunciation is played as background music without looping. Stopping first cuts off a
    // character that is still being spoken, so two never overlap.
    audio.stopBackgroundMusic();
    audio.playBackgroundMusic(Catalogue::pronunciationPath(bookNo, type, lesson, font), false);
}

void Game560SelectFontSence::onPrintButtonClicked(Node* sender, Widget::TouchEventType event) {
    if (event != Widget::TouchEventType::ENDED) return;
    playClick();
    // The callback holds a bare this, and its outcome may arrive after the layer is gone. The weak
    // pointer goes along so that the printer can tell whether the layer still exists.
    PracticePrinter::printLesson(
        bookNo, type, sender->getTag(), weak_from_this(),
        [this](const PracticePrinter::Outcome& outcome) { showNotice(PracticePrinter::notice(outcome), 8); });
}

void Game560SelectFontSence::onTouchEnded(Touch* touch) {
    if (hits(backButton_, touch, false)) keyback();
}

void Game560SelectFontSence::keyback() {
    playClick();
    // The book is read from the settings, where build saved it. The true asks book selection to
    // start its music again, which this quiet screen does not play and a pronunciation would have
    // replaced.
    Director::instance().replaceScene(
        TransitionFlipX::create(1.0f, Game560SelectBookSence::createScene(TextbookProgress::savedBook(), true)));
}
