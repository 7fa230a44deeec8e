/*
 * Runs the practice screen for a character found by search, filling in what WritingSenceBase
 * leaves to its subclasses. createScene stores the entry number, history row id and character in
 * statics before the layer is built, because the layer takes no arguments and reads them from
 * there. The same three values go along on both ways out, to the records or back to the search
 * screen.
 */
#include "scenes/search/Game626WriteSence.h"

#include "app/DateUtils.h"
#include "data/SqliteManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionFade.h"
#include "engine/ui/Button.h"
#include "scenes/search/Game626GameSence.h"
#include "scenes/search/Game626RecordSence.h"

using namespace engine;

int Game626WriteSence::itemNo = 1;
int Game626WriteSence::searchfont_id = 0;
std::string Game626WriteSence::searchfont_font;

Game626WriteSence::Game626WriteSence()
    : WritingSenceBase(Look("game626_write", "game626_writebg.png", 0.73f, 280, "ef_success.mp3")) {}

Game626WriteSence::~Game626WriteSence() = default;

std::shared_ptr<Scene> Game626WriteSence::createScene(int item, int fontId, const std::string& font) {
    Game626WriteSence::itemNo = item;
    Game626WriteSence::searchfont_id = fontId;
    Game626WriteSence::searchfont_font = font;
    return sceneWith<Game626WriteSence>();
}

std::shared_ptr<Game626WriteSence> Game626WriteSence::create() {
    return createLayer<Game626WriteSence>();
}

void Game626WriteSence::onDemonstrationShown() {
    // The back control of this screen is a button, made after the demonstration.
    auto back = Button::create("btn_fallback4.png");
    back->setPosition(percentPoint(93, 90));
    applyDesignScale(*back, 0.9f);
    back->setTag(kBackTag);
    back->addTouchEventListener([this](Node* sender, Widget::TouchEventType type) { touchEvent(sender, type); });
    addChild(back, 0);
}

// The clock is read on each call, so titles made at different moments can differ.
std::string Game626WriteSence::genRecordNameStr() const {
    return text("write_record") + "->" + DateUtils::getTimeStringByMills(DateUtils::getMillSecond());
}

SheetRow Game626WriteSence::sheetRow() const {
    SheetRow row;
    row.table = SheetRow::Table::Search;
    row.searchfontId = searchfont_id;
    row.searchfontFont = searchfont_font;
    row.fontTitle = genRecordNameStr();
    // Without a grade the field keeps SheetRow's own default.
    if (hasSheetGrade()) row.grade = sheetGrade();
    return row;
}

void Game626WriteSence::changeToNext() {
    // Drawing stops before the one-second fade begins, so no stroke is added to a sheet that is
    // already being left.
    setDrawingEnabled(false);
    leaveTo(TransitionFade::create(1.0f, Game626RecordSence::createScene(itemNo, searchfont_id, searchfont_font)));
}

void Game626WriteSence::leaveToParent() {
    // The false reopens the search screen with hands-free play off, on the same history entry.
    leaveTo(TransitionFade::create(1.0f, Game626GameSence::createScene(itemNo, false, searchfont_id, searchfont_font)));
}
