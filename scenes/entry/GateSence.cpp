/*
 * Shows one picture per module in a horizontal list and replaces the scene with the module picked.
 * createScene must store the wanted module in the static itemNo before the layer is built, because
 * building the list reads it to choose the entry to show. Picking an entry saves its 1-based
 * number for later and opens it by its 0-based index; the back sprite and the back key both lead
 * to the menu.
 */
#include "scenes/entry/GateSence.h"

#include "app/SceneRoutes.h"
#include "engine/events/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionFade.h"
#include "engine/services/Audio.h"
#include "engine/services/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Sprite.h"
#include "scenes/entry/LoadingSence.h"
#include "scenes/entry/MenuSence.h"

#include <cstdio>

using namespace engine;

int GateSence::itemNo = 1;
bool GateSence::changeBgMusic = true;

GateSence::GateSence() : SenceBase(Frame::withOwnMusic("bgmusic_gate.mp3", 0.2f)) {}

std::shared_ptr<Scene> GateSence::createScene(int selectedItem, bool restartMusic) {
    itemNo = selectedItem;
    changeBgMusic = restartMusic;
    return sceneWith<GateSence>();
}

std::shared_ptr<GateSence> GateSence::create() {
    return createLayer<GateSence>();
}

bool GateSence::build() {
    addBackground("gatebg.png");
    backButton_ = addSpriteAt("btn_fallback4.png", 93, 90, 1, 0).get();
    buildModuleList();
    return true;
}

void GateSence::buildModuleList() {
    auto list = ListView::create();
    list->setDirection(ListView::Direction::HORIZONTAL);
    list->setBounceEnabled(true);
    list->setContentSize(Size(800, 350));
    applyDesignScale(*list, 1);
    list->setItemsMargin(20);
    list->setAnchorPoint(Vec2(0.5f, 0.5f));
    list->setPosition(Vec2(winSize_.width * 0.5f, winSize_.height / 100 * 42));
    list->addEventListener([this](Node* sender, ListView::EventType type) { selectedItemEvent(sender, type); });
    list->addScrollViewEventListener(
        [this](Node* sender, ListView::ScrollEventType type) { selectedItemEventScrollView(sender, type); });
    list->setScrollBarPositionFromCorner(Vec2(7, 7));
    addChild(list);
    listView_ = list.get();

    // Counts from 1 because the pictures do: gate1.png, gate2.png. Raising objNum needs a further
    // picture and a further case in openModule.
    for (int n = 1; n <= LoadingSence::objNum; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "%s%d%s", "gate", n, ".png");
        auto button = Button::create(name);
        button->setScale(0.845f, 0.845f);
        button->setScale9Enabled(true);
        auto cell = Layout::create();
        const Size size = button->getContentSize();
        // A node's content size leaves out its own scale, so the cell repeats the button's factor:
        // a picture 200 wide gets a cell of 169. With the full size the gaps would be wider than
        // the item margin.
        cell->setContentSize(Size(size.width * 0.845f, size.height * 0.845f));
        button->setPosition(Vec2(cell->getContentSize().width / 2, cell->getContentSize().height / 2));
        cell->addChild(button);
        list->pushBackCustomItem(cell);
    }
    // A stale or edited setting must not point past the list.
    const int item = (itemNo >= 1 && itemNo <= LoadingSence::objNum) ? itemNo : 1;
    // Module 2 is list index 1. The two half points put the middle of the entry at the middle of
    // the view.
    list->jumpToItem(item - 1, Vec2(0.5f, 0.5f), Vec2(0.5f, 0.5f));
}

void GateSence::selectedItemEvent(Node*, ListView::EventType type) {
    // A press also reports its start; waiting for the end opens the module once.
    if (type != ListView::EventType::ON_SELECTED_ITEM_END) return;
    const long index = listView_->getCurSelectedIndex();
    // A negative index means no entry is selected, so nothing is saved or opened.
    if (index < 0) return;
    playClick();
    // Saved 1-based, as itemNo counts: the first entry, index 0, is stored as 1.
    Settings::instance().setIntegerForKey("savedItemNo", static_cast<int>(index) + 1);
    openModule(static_cast<int>(index));
}

// Takes the 0-based list index; one other than 0 or 1 leaves this scene showing.
void GateSence::openModule(int index) {
    if (index == 0) {
        // The textbook module opens on the book chosen last.
        const int bookNo = Settings::instance().getIntegerForKey("game560_savedbookNo", 1);
        Director::instance().replaceScene(TransitionFade::create(1.0f, SceneRoutes::textbookBooks(bookNo, true)));
        return;
    }
    if (index == 1) {
        // The search module opens on the entry shown last, hands-free play off.
        const auto& settings = Settings::instance();
        const int item = settings.getIntegerForKey("itemId_game626", 1);
        const int id = settings.getIntegerForKey("searchfont_id_game626", 0);
        const std::string font = settings.getStringForKey("searchfont_font_game626", "");
        Director::instance().replaceScene(
            TransitionFade::create(1.0f, SceneRoutes::searchEntry(item, false, id, font)));
    }
}

void GateSence::selectedItemEventScrollView(Node*, ListView::ScrollEventType) {}

void GateSence::onTouchEnded(Touch* touch) {
    // Acts when the touch ends, through the same path as the back key, so both give the sound and
    // the fade.
    if (hits(backButton_, touch, false)) keyback();
}

void GateSence::keyback() {
    playClick();
    Director::instance().replaceScene(TransitionFade::create(1.0f, MenuSence::createScene()));
}
