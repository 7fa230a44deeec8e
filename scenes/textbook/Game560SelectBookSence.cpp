/*
 * Lets the child pick a book and leads on to the lesson screen, today's review or the module list.
 * The arguments of createScene go into statics first, because the layer is made without arguments:
 * build scrolls the strip by bookNo, and the frame asks changeBgMusic whether music is wanted. A
 * tap on a cover runs through selectedItemEvent to openBook, which adds the saved table and
 * lesson. The review button and the back button skip the strip and replace the scene directly.
 */
#include "scenes/textbook/Game560SelectBookSence.h"

#include "app/ReviewAccess.h"
#include "app/SceneRoutes.h"
#include "app/TextbookProgress.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionFade.h"
#include "engine/services/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Sprite.h"
#include "scenes/textbook/Game560SelectFontSence.h"
#include "scenes/textbook/GameSence560Review.h"

#include <cstdio>
#include <string>

using namespace engine;

namespace {
constexpr const char* kMusic = "bgmusic_game560_gate.mp3";
constexpr float kMusicVolume = 0.5f;
constexpr float kUpdateInterval = 0.2f;
constexpr float kCoverScale = 0.7f;
// The review button sits on the title's row, left of it, like the back
// button on its right; its badge on the button's top right corner.
constexpr float kReviewX = 11;
constexpr float kReviewY = 90;
constexpr float kReviewFactor = 0.7f;
constexpr float kBadgeFactor = 0.62f;
} // namespace

int Game560SelectBookSence::bookNo = 1;
bool Game560SelectBookSence::changeBgMusic = true;

Game560SelectBookSence::Game560SelectBookSence()
    : SenceBase(Frame::withOwnMusic(kMusic, kUpdateInterval, kMusicVolume)) {}

std::shared_ptr<Scene> Game560SelectBookSence::createScene(int book, bool restartMusic) {
    bookNo = book;
    changeBgMusic = restartMusic;
    return sceneWith<Game560SelectBookSence>();
}

std::shared_ptr<Game560SelectBookSence> Game560SelectBookSence::create() {
    return createLayer<Game560SelectBookSence>();
}

bool Game560SelectBookSence::build() {
    addBackground("game560_bookgatebg.png");
    backButton_ = addSpriteAt("btn_fallback4.png", 93, 90, 1, 0).get();
    buildBookList();
    addReviewButton();
    return true;
}

int Game560SelectBookSence::dueToday() {
    const auto deck = openReviewDeck();
    return deck ? deck->dueCount(reviewToday(), reviewDailyLimit()) : 0;
}

void Game560SelectBookSence::addReviewButton() {
    auto button = Button::create("game560_review_btn.png");
    button->setPosition(percentPoint(kReviewX, kReviewY));
    applyDesignScale(*button, kReviewFactor);
    // The listener captures nothing, since bookNo is static; it is read when the button is
    // released, not when the button is made.
    button->addTouchEventListener([](Node*, Widget::TouchEventType type) {
        if (type != Widget::TouchEventType::ENDED) return;
        playClick();
        Director::instance().replaceScene(TransitionFade::create(1.0f, GameSence560Review::createScene(bookNo)));
    });
    addChild(button, 1);

    // The count is taken once, while the screen is built, so the badge keeps its number until the
    // screen is built again.
    const int due = dueToday();
    if (due <= 0) return;
    const Size size = button->getContentSize();
    auto badge = Sprite::create("game560_review_badge.png");
    badge->setName("review_badge");
    // The badge is a child of the button, so this point is measured in the button's own unscaled
    // size.
    badge->setPosition(Vec2(size.width * 0.93f, size.height * 0.86f));
    // A child is scaled along with its parent, so the button's factor is divided out: 0.62 / 0.7
    // is about 0.886, and the button's 0.7 brings it back to 0.62.
    badge->setScale(kBadgeFactor / kReviewFactor);
    button->addChild(badge);
    // Drawn large and shown small, so the number stays crisp; a day of more
    // than 99 cards cannot happen with the daily limit, but never overflow the disc.
    auto count = Label::createWithSystemFont(due > 99 ? "99+" : std::to_string(due), "Arial", due > 9 ? 60 : 68);
    count->setTextColor(Color4B(255, 255, 255, 255));
    count->setAnchorPoint(Vec2(0.5f, 0.5f));
    const Size disc = badge->getContentSize();
    count->setPosition(Vec2(disc.width / 2, disc.height * 0.52f));
    // At half scale a single digit appears at size 34 and anything longer at 30, before the
    // badge's own scale.
    count->setScale(0.5f);
    badge->addChild(count);
}

void Game560SelectBookSence::buildBookList() {
    auto list = ListView::create();
    list->setDirection(ListView::Direction::HORIZONTAL);
    list->setBounceEnabled(true);
    list->setContentSize(Size(800, 320));
    applyDesignScale(*list, 1);
    list->setItemsMargin(10);
    list->setAnchorPoint(Vec2(0.5f, 0.5f));
    list->setPosition(Vec2(winSize_.width * 0.5f, winSize_.height / 100 * 40));
    list->setScrollBarPositionFromCorner(Vec2(7, 7));
    list->addEventListener([this](Node* sender, ListView::EventType type) { selectedItemEvent(sender, type); });
    addChild(list);
    // Only a plain pointer is kept; the list lives on as a child of this layer, so it must not be
    // removed while listView_ is in use.
    listView_ = list.get();

    // The covers must be added in book order, because selectedItemEvent works out the book from an
    // item's place in the strip.
    for (int k = 1; k <= TextbookProgress::kBookCount; ++k) {
        char name[256];
        std::snprintf(name, sizeof name, "%s%d%s", "game560_bookgate", k, ".png");
        auto button = Button::create(name);
        button->setScale(kCoverScale, kCoverScale);
        button->setScale9Enabled(true);
        const Size size = button->getContentSize();
        auto cell = Layout::create();
        // Scaling the button leaves its content size unchanged, so the cell takes the scaled size;
        // otherwise the strip would space the covers as if they were shown in full size.
        cell->setContentSize(Size(size.width * kCoverScale, size.height * kCoverScale));
        button->setPosition(Vec2(cell->getContentSize().width / 2, cell->getContentSize().height / 2));
        cell->addChild(button);
        list->pushBackCustomItem(cell);
    }
    // A book number outside the strip finds no item: the strip stays at its start.
    list->jumpToItem(bookNo - 1, Vec2(0.5f, 0.5f), Vec2(0.5f, 0.5f));
}

void Game560SelectBookSence::selectedItemEvent(Node*, ListView::EventType type) {
    // Other events of the strip, such as the start of a touch on an item, are passed over, so one
    // tap opens one book.
    if (type != ListView::EventType::ON_SELECTED_ITEM_END) return;
    const long index = listView_->getCurSelectedIndex();
    // A negative index stands for no item; one added to it would ask for a book below 1.
    if (index < 0) return;
    playClick();
    // Items count from 0 and books from 1, so the third cover, index 2, opens book 3.
    openBook(static_cast<int>(index) + 1);
}

void Game560SelectBookSence::openBook(int book) {
    // The table has to be known first, because the saved lesson is kept separately for each table
    // of a book.
    const int type = TextbookProgress::savedType(book);
    const int lesson = TextbookProgress::savedLesson(book, type);
    Director::instance().replaceScene(
        TransitionFade::create(1.0f, Game560SelectFontSence::createScene(book, type, lesson)));
}

void Game560SelectBookSence::onTouchEnded(Touch* touch) {
    if (hits(backButton_, touch, false)) keyback();
}

void Game560SelectBookSence::keyback() {
    playClick();
    // Without a stored value the module list is opened with item 1.
    const int item = Settings::instance().getIntegerForKey("savedItemNo", 1);
    Director::instance().replaceScene(TransitionFade::create(1.0f, SceneRoutes::moduleList(item, true)));
}
