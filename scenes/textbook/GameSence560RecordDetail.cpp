/*
 * Shows the sheets of one practice record and lets the user hear a character, print the record or
 * delete it. loadRecord() reads everything up front and adds the stars and any kept character to
 * each sheet's row, where the list items and the tap handler find them later. sheets_, the list
 * and sheetOfItem_ share one index, so their order must not change once the list is built.
 * Deletion has two stages: the record is first only hidden, and its rows and files go when the
 * deletion completes, because the time is up, the user goes back or the layer is destroyed.
 */
#include "scenes/textbook/GameSence560RecordDetail.h"

#include "app/PracticePrinter.h"
#include "app/SceneStyle.h"
#include "app/SheetFiles.h"
#include "app/SheetThumbnails.h"
#include "common/RecordName.h"
#include "data/SqliteManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionFade.h"
#include "engine/services/Audio.h"
#include "engine/services/Files.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Sprite.h"
#include "scenes/textbook/GameSence560Record.h"

#include <cstdlib>
#include <map>
#include <vector>

using namespace engine;

int GameSence560RecordDetail::bookNo = 1;
int GameSence560RecordDetail::type = 1;
int GameSence560RecordDetail::catalogIndex = 1;
int GameSence560RecordDetail::fontIndex = 1;
bool GameSence560RecordDetail::isAutoPlay = false;
int GameSence560RecordDetail::recordId = 1;

namespace {

std::string column(const ResultRow& row, const char* name) {
    const auto it = row.find(name);
    return it == row.end() ? std::string() : it->second;
}

} // namespace

GameSence560RecordDetail::GameSence560RecordDetail()
    : SenceBase(Frame::quiet(2.0f)), catalogue_(Catalogue::fromCache()) {}

// Completing here, in the destructor's body, matters: removeRecord() reads sheets_, and members
// are still alive at this point. The pointer is null if the layer goes before build() has reached
// the deletion.
GameSence560RecordDetail::~GameSence560RecordDetail() {
    // Leaving in the seconds 撤销 is offered (the program ends) completes it.
    if (deletion_) deletion_->complete();
}

std::shared_ptr<Scene> GameSence560RecordDetail::createScene(int book, int table, int catalog, int font, bool autoPlay,
                                                             int record) {
    GameSence560RecordDetail::bookNo = book;
    GameSence560RecordDetail::type = table;
    GameSence560RecordDetail::catalogIndex = catalog;
    GameSence560RecordDetail::fontIndex = font;
    GameSence560RecordDetail::isAutoPlay = autoPlay;
    GameSence560RecordDetail::recordId = record;
    return sceneWith<GameSence560RecordDetail>();
}

std::shared_ptr<GameSence560RecordDetail> GameSence560RecordDetail::create() {
    return createLayer<GameSence560RecordDetail>();
}

bool GameSence560RecordDetail::build() {
    // Comes first because the title needs recordName_ and the list needs the number of sheets.
    loadRecord();
    addBackground("game560_recorddetail_bg.png");
    backSprite_ = addSpriteAt("btn_fallback.png", 93, 91, 1, 0).get();
    auto title = Label::createWithSystemFont(common::shownRecordName(recordName_), "Arial", 30);
    title->setAnchorPoint(Vec2(0, 0.5f));
    title->setTextColor(Color4B(0, 0, 0, 255));
    title->setPosition(percentPoint(9, 7.7f));
    applyDesignScale(*title, 0.5f);
    addChild(title, 0);
    buildList();
    deleteSprite_ = addSpriteAt("game560_recorddetail_delbtn.png", 5, 7.7f, 0.15f, 0).get();
    printSprite_ = addSpriteAt("btn_print.png", 95, 8, 0.62f, 0).get();
    // onTouchBegan(), deleteRecord() and keyback() use this pointer without a null check, so
    // build() must always set it.
    deletion_ = addUndoableDeletion({55, 44}, {55, 62});
    return true;
}

void GameSence560RecordDetail::loadRecord() {
    records_ = std::make_unique<SqliteManager>(Files::instance().getWritablePath());
    // When the database cannot be opened, the name, sheets_ and sheetOfItem_ all stay empty, which
    // gives an empty title and an empty list.
    if (!records_->openOrCreateSqliteDatebase()) return;
    const std::string id = SqliteManager::changeIntToString(recordId);
    const ResultRows record = records_->searchData("select * from t_record_game560 where id =" + id);
    // An id that names no record (deleted meanwhile) leaves the title empty.
    if (!record.empty()) {
        const ResultRow& row = record.front();
        recordName_ = column(row, "record_name");
        // The record's own book, table and lesson are kept apart from the static values, which say
        // where the study scene was. A record from book 2 can be opened while book 1 is being
        // studied, and its characters must come from book 2.
        recordBook_ = std::atoi(column(row, "book_no").c_str());
        recordType_ = std::atoi(column(row, "book_type").c_str());
        recordCatalog_ = std::atoi(column(row, "book_calalog_index").c_str());
    }
    sheets_ = records_->searchData("select * from t_font_game560 where record_id =" + id + " order by id asc");
    // A sheet of a character the catalogue no longer teaches stays at its old
    // place; it shows the character it was written for, not the one there now.
    const std::map<int, std::string> kept = records_->keptCharacters("t_font_game560");
    for (ResultRow& sheet : sheets_) {
        // Looked up while the database is open and stored as text in the row, so items made later
        // need no query of their own.
        sheet["stars"] = std::to_string(records_->getSheetStars(column(sheet, "file_path")));
        const auto keptAs = kept.find(std::atoi(column(sheet, "id").c_str()));
        // Only kept sheets get this entry. For the others column() returns an empty string, which
        // makeSheetItem() and selectedItemEvent() take to mean that the catalogue's character
        // applies.
        if (keptAs != kept.end()) sheet["kept_font"] = keptAs->second;
    }
    // Gives each sheet a slot before the list exists, since makeSheetItem() and the near-view
    // callback index it directly without growing it.
    sheetOfItem_.resize(sheets_.size());
    records_->closeDataBase();
}

void GameSence560RecordDetail::buildList() {
    listView_ = addListView(ListView::Direction::VERTICAL, Size(560, 340), 0, 55, 47);
    listView_->addEventListener([this](Node* sender, ListView::EventType event) { selectedItemEvent(sender, event); });
    // Items and their sheets' thumbnails are made as they come near the view.
    const Size itemSize =
        buttonItem("game560_recorddetail_listitem.png", "game560_recorddetail_listitem_light.png", 1, 1)
            ->getContentSize();
    // The item made above is only measured; makeSheetItem() must use the same images and scale so
    // that each sheet fits the size given here.
    listView_->setItemFactory(sheets_.size(), itemSize, [this](size_t index) { return makeSheetItem(index); });
    listView_->setNearViewCallback([this](Node*, size_t index, bool near) {
        // Path and sprite are taken by the same index, so the thumbnail goes to the sprite that
        // makeSheetItem() stored for this very sheet.
        thumbnails_.follow(column(sheets_[index], "file_path"), sheetOfItem_[index], near);
    });
}

// Builds one item from its row: the character on the left, an empty sprite for the sheet on the
// right and the stars below it. The picture itself is not loaded here; the near-view callback
// passes the sprite to thumbnails_.
std::shared_ptr<Node> GameSence560RecordDetail::makeSheetItem(size_t index) {
    const ResultRow& row = sheets_[index];
    auto item = buttonItem("game560_recorddetail_listitem.png", "game560_recorddetail_listitem_light.png", 1, 1);
    const Size size = item->getContentSize();
    const int font = std::atoi(column(row, "font_index").c_str());
    const std::string keptAs = column(row, "kept_font");
    // A kept character takes precedence; otherwise the catalogue is asked with the record's own
    // book, table and lesson plus the sheet's font_index.
    auto character = Label::createWithTTF(
        keptAs.empty() ? catalogue_.character(recordBook_, recordType_, recordCatalog_, font) : keptAs,
        style::kBrushFont, 350);
    character->setAnchorPoint(Vec2(0.5f, 0.5f));
    character->setTextColor(Color4B(255, 255, 255, 255));
    character->setScale(0.5f);
    character->setPosition(Vec2(size.width / 100 * 25, size.height * 0.5f));
    item->addChild(character);
    // A sheet file that is gone (or a row that names something else) shows
    // the character alone. The thumbnail is the sheet made smaller, so drawn larger.
    auto sheet = Sprite::create();
    sheet->setAnchorPoint(Vec2(0.75f, 0.4f));
    sheet->setPosition(Vec2(size.width / 100 * 74, size.height / 100 * 52.5f));
    const float thumbnail = SheetThumbnails::kScaleDown;
    // Dividing by each axis's design scale makes the sprite's own scale smaller as the design
    // scale grows. If kScaleDown were 4 and designScaleX() 2, the horizontal scale would be 0.73 *
    // 4 / 2 = 1.46.
    sheet->setScale(0.73f * thumbnail / designScaleX(), 0.73f * thumbnail / designScaleY());
    item->addChild(sheet);
    sheetOfItem_[index] = sheet;
    addStarRow(*item, std::atoi(column(row, "stars").c_str()), Vec2(size.width / 100 * 74, size.height / 100 * 15),
               0.55f, size.width / 100 * 5.5f);
    return item;
}

void GameSence560RecordDetail::selectedItemEvent(Node*, ListView::EventType event) {
    if (event != ListView::EventType::ON_SELECTED_ITEM_END) return;
    const long index = listView_->getCurSelectedIndex();
    if (index < 0 || index >= static_cast<long>(sheets_.size())) return;
    const ResultRow& sheet = sheets_[static_cast<size_t>(index)];
    const int font = std::atoi(column(sheet, "font_index").c_str());
    auto& audio = Audio::instance();
    // Stopped before the check for a kept sheet, so choosing such a sheet still silences the
    // recording that was playing.
    audio.stopBackgroundMusic();
    // A kept sheet's place now has another character's recording.
    if (!column(sheet, "kept_font").empty()) return;
    audio.playBackgroundMusic(Catalogue::pronunciationPath(recordBook_, recordType_, recordCatalog_, font), false);
}

// The order of the checks matters: back is tested first so that it works during a pending
// deletion, and the pending test then keeps touches from reaching delete and print.
bool GameSence560RecordDetail::onTouchBegan(Touch* touch) {
    if (hits(backSprite_, touch)) {
        keyback();
    } else if (deletion_->pending()) {
        return true; // the record is shown as deleted: only 撤销 and back
    } else if (hits(deleteSprite_, touch)) {
        deleteRecord();
    } else if (hits(printSprite_, touch) && !leaving_) {
        playClick();
        scaleOnce(*printSprite_, 0.62f);
        // A record without sheets gets a notice instead of an empty print job.
        if (sheets_.empty()) {
            showNotice(text("print_nothing_yet"), 88);
            return true;
        }
        // The callback uses this, so a weak pointer to the layer goes along with it, by which the
        // printer can tell whether the layer still exists when the outcome arrives.
        PracticePrinter::printRecord(
            false, recordId, weak_from_this(),
            [this](const PracticePrinter::Outcome& outcome) { showNotice(PracticePrinter::notice(outcome), 88); });
    }
    return true;
}

void GameSence560RecordDetail::deleteRecord() {
    if (leaving_ || deletion_->pending()) return;
    playClick();
    // While it is shown as deleted, the record offers only 撤销 and back: a
    // bin or a printer beside a deleted record would only puzzle a child.
    showRecord(false);
    // Nothing is removed from the database yet. The first callback does the removal when the
    // deletion completes; the second runs on undo and only has to make the record visible again.
    deletion_->begin(
        text("record_deleted"),
        [this](bool timeUp) {
            removeRecord();
            // Only a deletion that ran out of time has to leave the scene. Otherwise keyback() or
            // the destructor completed it, and the scene is already on its way out.
            if (timeUp) keyback();
        },
        [this] { showRecord(true); });
}

// Changes visibility only. The rows stay in memory, so undo needs no reloading and removeRecord()
// still has the file paths.
void GameSence560RecordDetail::showRecord(bool shown) {
    listView_->setVisible(shown);
    deleteSprite_->setVisible(shown);
    printSprite_->setVisible(shown);
}

// Opens its own connection, because loadRecord() closed the other one after reading. The file
// paths come from the rows in memory, which remain available after the database rows are gone.
void GameSence560RecordDetail::removeRecord() {
    std::vector<std::string> paths;
    for (const ResultRow& row : sheets_) paths.push_back(column(row, "file_path"));
    auto db = std::make_unique<SqliteManager>(Files::instance().getWritablePath());
    if (db->openOrCreateSqliteDatebase()) {
        // Files are considered only after the record was deleted successfully. If the deletion
        // fails, the record remains and so do the sheets it points to.
        if (db->delete_Record_game560(recordId)) SheetFiles::removeUnreferencedSheets(*db, paths);
        db->closeDataBase();
    }
}

void GameSence560RecordDetail::keyback() {
    if (leaving_) return;
    // Completed before the list scene is created, because that scene reads the records while it is
    // built and would otherwise still list the one just deleted.
    deletion_->complete();
    leaving_ = true;
    playClick();
    Director::instance().replaceScene(TransitionFade::create(
        1.0f, GameSence560Record::createScene(bookNo, type, catalogIndex, fontIndex, isAutoPlay)));
}
