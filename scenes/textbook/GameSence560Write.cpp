/*
 * Leads the child through a lesson's characters, one scene for each, and then opens the record of
 * the sheets written. The statics carry the state from scene to scene: createScene() sets them all
 * before the layer that reads them is built. currentWriteFontIndex is the character being written,
 * while fontIndex is only carried along for the study screen. recordLastId and passKey tie the
 * sheets of one pass to a single record.
 */
#include "scenes/textbook/GameSence560Write.h"

#include "app/DateUtils.h"
#include "app/ReviewAccess.h"
#include "common/Log.h"
#include "data/SqliteManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionFade.h"
#include "engine/services/Audio.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "scenes/textbook/GameSence560.h"
#include "scenes/textbook/GameSence560RecordDetail.h"

#include <cstdio>

using namespace engine;

int GameSence560Write::bookNo = 1;
int GameSence560Write::type = 1;
int GameSence560Write::catalogIndex = 1;
int GameSence560Write::fontIndex = 1;
bool GameSence560Write::isAutoPlay = false;
int GameSence560Write::currentWriteFontIndex = 1;
// -1 means that the pass has no record yet; onSheetRowTried() puts the real id here.
int GameSence560Write::recordLastId = -1;
std::string GameSence560Write::passKey;

GameSence560Write::GameSence560Write()
    : WritingSenceBase(Look("game560_write", "game560_write_bg.png", 0.86f, 300, "ef_right.mp3")),
      catalogue_(Catalogue::fromCache()) {}

GameSence560Write::~GameSence560Write() = default;

// An empty `pass` starts a new pass and a filled one continues it. `pass` may refer to passKey
// itself, as in changeToNext(), so passKey must not be cleared before it is read.
std::shared_ptr<Scene> GameSence560Write::createScene(int book, int table, int catalog, int font, bool autoPlay,
                                                      int writeFont, int record, const std::string& pass) {
    GameSence560Write::bookNo = book;
    GameSence560Write::type = table;
    GameSence560Write::catalogIndex = catalog;
    GameSence560Write::fontIndex = font;
    GameSence560Write::isAutoPlay = autoPlay;
    GameSence560Write::currentWriteFontIndex = writeFont;
    GameSence560Write::recordLastId = record;
    // The counter keeps two passes apart even if they start in the same millisecond: their keys
    // then end in "-1" and "-2".
    static int passesStarted = 0;
    GameSence560Write::passKey = pass.empty() ? std::to_string(static_cast<long long>(DateUtils::getMillSecond())) +
                                                    "-" + std::to_string(++passesStarted)
                                              : pass;
    return sceneWith<GameSence560Write>();
}

std::shared_ptr<GameSence560Write> GameSence560Write::create() {
    return createLayer<GameSence560Write>();
}

// Also sets characterCount_, which changeToNext() needs to recognise the last character.
void GameSence560Write::buildHeader() {
    characterCount_ = catalogue_.characterCount(bookNo, type, catalogIndex);
    backSprite_ = addSpriteAt("btn_fallback4.png", 93, 90, 1, 0).get();
    auto plate = addSpriteAt("game560_write_titlebg.png", 9.5f, 91, 1, 0);
    applyDesignScale(*plate, 0.55f, 0.5f);
    addTitleLine(text(Catalogue::bookNameKey(bookNo)) + " - " + text(Catalogue::tableTitleKey(type)), 94);
    char line[256];
    std::snprintf(line, sizeof line, "%s%s%s%d", catalogue_.lessonName(bookNo, type, catalogIndex).c_str(), " - ",
                  text("zi").c_str(), currentWriteFontIndex);
    addTitleLine(line, 88.5f);
}

// Anchored at the left edge, so both title lines start at the same x whatever their length.
void GameSence560Write::addTitleLine(const std::string& line, float py) {
    auto label = Label::createWithSystemFont(line, "Arial", 28);
    label->setAnchorPoint(Vec2(0, 0.5f));
    label->setTextColor(Color4B(133, 49, 12, 255));
    label->setPosition(percentPoint(2.2f, py));
    applyDesignScale(*label, 0.5f);
    addChild(label, 0);
}

std::string GameSence560Write::character() const {
    return catalogue_.character(bookNo, type, catalogIndex, currentWriteFontIndex);
}

void GameSence560Write::playWord() const {
    auto& audio = Audio::instance();
    audio.stopBackgroundMusic();
    audio.playBackgroundMusic(Catalogue::pronunciationPath(bookNo, type, catalogIndex, currentWriteFontIndex), false);
}

std::string GameSence560Write::genRecordNameStr() const {
    return text(Catalogue::bookNameKey(bookNo)) + "-" + text(Catalogue::tableTitleKey(type)) + "-" +
           catalogue_.lessonName(bookNo, type, catalogIndex) + " " +
           DateUtils::getTimeStringByMills(DateUtils::getMillSecond());
}

// Gathers what is needed to store the current sheet. The record part carries recordLastId,
// possibly still -1, together with passKey, which is the same for every sheet of the pass.
SheetRow GameSence560Write::sheetRow() const {
    // The pass gets its record with its first recorded sheet, whichever
    // character that is: one failed insert must not leave the rest of the
    // pass without a record.
    SheetRow row;
    row.table = SheetRow::Table::Textbook;
    row.record = {recordLastId, passKey, genRecordNameStr(), bookNo, type, catalogIndex};
    row.fontIndex = currentWriteFontIndex;
    // Without a grade the row goes out with no stars and no review answer; the code below relies
    // on row.grade being set.
    if (!hasSheetGrade()) return row;
    row.grade = sheetGrade();
    // A sheet of the write table makes the daily review's write card, or
    // answers the one it has, from the sheet's stars.
    if (type == 2) {
        row.answer = SheetRow::WriteCardAnswer{
            character(), bookNo, type, catalogIndex, currentWriteFontIndex, row.grade->stars, reviewToday().iso()};
    }
    return row;
}

// Takes over the record id for the following sheets. The flag is ignored on purpose of the id
// alone: a positive id counts whatever the flag says.
void GameSence560Write::onSheetRowTried(const SheetRow& row, bool) {
    if (row.record.id > 0) recordLastId = row.record.id;
}

// Character indexes run from 1 to characterCount_: with 3 characters the scenes show 1, 2 and 3,
// and the call made at 3 opens the record. The id and the key are handed on, so the next scene
// stays in the same pass.
void GameSence560Write::changeToNext() {
    if (currentWriteFontIndex < characterCount_) {
        ++currentWriteFontIndex;
        leaveTo(TransitionFade::create(0.0f, createScene(bookNo, type, catalogIndex, fontIndex, isAutoPlay,
                                                         currentWriteFontIndex, recordLastId, passKey)));
        return;
    }
    setDrawingEnabled(false);
    // Without a record there are no sheets to show, so the screen stays where it is with drawing
    // switched off.
    if (recordLastId == -1) return;
    leaveTo(TransitionFade::create(
        1.0f, GameSence560RecordDetail::createScene(bookNo, type, catalogIndex, fontIndex, isAutoPlay, recordLastId)));
}

// Returns with fontIndex, not the character just written, so the study screen opens where the
// child left it.
void GameSence560Write::leaveToParent() {
    leaveTo(TransitionFade::create(1.0f, GameSence560::createScene(bookNo, type, catalogIndex, fontIndex, isAutoPlay)));
}
