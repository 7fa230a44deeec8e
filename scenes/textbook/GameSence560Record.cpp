/*
 * Lists the rows of t_record_game560 and opens the chosen one in the detail scene. The rows are
 * read once while the scene is built and stay in rows_, from which list items are made on demand.
 * An item's index is therefore also its row's index, and the selection handler relies on this to
 * find the record's id. The static study parameters pass unchanged to the detail scene or back to
 * the study scene, and leaving_ lets only the first departure through.
 */
#include "scenes/textbook/GameSence560Record.h"

#include "common/RecordName.h"
#include "data/SqliteManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionFade.h"
#include "engine/services/Files.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Sprite.h"
#include "scenes/textbook/GameSence560.h"
#include "scenes/textbook/GameSence560RecordDetail.h"

#include <cstdlib>

using namespace engine;

int GameSence560Record::bookNo = 1;
int GameSence560Record::type = 1;
int GameSence560Record::catalogIndex = 1;
int GameSence560Record::fontIndex = 1;
bool GameSence560Record::isAutoPlay = false;

GameSence560Record::GameSence560Record() : SenceBase(Frame::quiet(2.0f)) {}

// Defined here because the header only forward-declares SqliteManager, and the unique_ptr needs
// the complete type to delete it.
GameSence560Record::~GameSence560Record() = default;

std::shared_ptr<Scene> GameSence560Record::createScene(int book, int table, int catalog, int font, bool autoPlay) {
    GameSence560Record::bookNo = book;
    GameSence560Record::type = table;
    GameSence560Record::catalogIndex = catalog;
    GameSence560Record::fontIndex = font;
    GameSence560Record::isAutoPlay = autoPlay;
    return sceneWith<GameSence560Record>();
}

std::shared_ptr<GameSence560Record> GameSence560Record::create() {
    return createLayer<GameSence560Record>();
}

bool GameSence560Record::build() {
    // Has to run before buildList(), which hands the number of rows to the list.
    loadRecords();
    addBackground("game560_record_bg.png");
    backSprite_ = addSpriteAt("btn_fallback.png", 93, 90, 1, 0).get();
    addSpriteAt("game560_record_title.png", 49, 65, 0.5f, 0);
    buildList();
    // An empty list says why, and what to do, where the records would be.
    if (rows_.empty())
        addEmptyNote("empty_sheets.png", {text("empty_records_1"), text("empty_records_2")}, 48.5f, 40, 0.42f);
    return true;
}

void GameSence560Record::loadRecords() {
    records_ = std::make_unique<SqliteManager>(Files::instance().getWritablePath());
    // A database that cannot be opened leaves rows_ empty, so the scene still opens and shows the
    // empty note.
    if (!records_->openOrCreateSqliteDatebase()) return;
    rows_ = records_->searchData("select * from t_record_game560 order by id desc");
    records_->closeDataBase();
}

void GameSence560Record::buildList() {
    listView_ = addListView(ListView::Direction::VERTICAL, Size(470, 200), 0, 48.5f, 33);
    listView_->addEventListener([this](Node* sender, ListView::EventType event) { selectedItemEvent(sender, event); });
    // Items are made as they come near the view: a year of records opens as fast as a week.
    const Size itemSize =
        buttonItem("game560_record_listitem.png", "game560_record_listitem_light.png", 1, 1)->getContentSize();
    // The item made above serves only to give the size, so makeItem() has to use the same images
    // and scale for the rows to fit their places.
    listView_->setItemFactory(rows_.size(), itemSize, [this](size_t index) { return makeItem(rows_[index]); });
}

std::shared_ptr<Node> GameSence560Record::makeItem(const ResultRow& row) {
    auto item = buttonItem("game560_record_listitem.png", "game560_record_listitem_light.png", 1, 1);
    const Size size = item->getContentSize();
    const auto name = row.find("record_name");
    // A row without a name still gets an item, with an empty label, so that indexes keep matching
    // rows_.
    auto label = Label::createWithSystemFont(name == row.end() ? std::string() : common::shownRecordName(name->second),
                                             "Arial", 40);
    label->setAnchorPoint(Vec2(0, 0.5f));
    label->setTextColor(Color4B(0, 0, 0, 255));
    label->setScale(0.5f);
    // Starts the name 3 percent in from the item's left edge: 12 units on an item 400 wide.
    label->setPosition(Vec2(size.width / 100 * 3, size.height * 0.5f));
    item->addChild(label);
    return item;
}

void GameSence560Record::selectedItemEvent(Node*, ListView::EventType event) {
    if (event != ListView::EventType::ON_SELECTED_ITEM_END) return;
    playClick();
    const long index = listView_->getCurSelectedIndex();
    // The index is checked on both sides before it is used on rows_; a negative one means there is
    // no row to open.
    if (index < 0 || index >= static_cast<long>(rows_.size()) || leaving_) return;
    leaving_ = true;
    const ResultRow& row = rows_[static_cast<size_t>(index)];
    const auto id = row.find("id");
    // A missing or unreadable id becomes 0 rather than stopping the move to the detail scene.
    const int recordId = id == row.end() ? 0 : std::atoi(id->second.c_str());
    Director::instance().replaceScene(TransitionFade::create(
        1.0f, GameSence560RecordDetail::createScene(bookNo, type, catalogIndex, fontIndex, isAutoPlay, recordId)));
}

bool GameSence560Record::onTouchBegan(Touch* touch) {
    if (hits(backSprite_, touch)) keyback();
    return true;
}

void GameSence560Record::keyback() {
    if (leaving_) return;
    // Set before the scene is replaced, so another back key or a list choice arriving during the
    // fade is ignored.
    leaving_ = true;
    playClick();
    Director::instance().replaceScene(
        TransitionFade::create(1.0f, GameSence560::createScene(bookNo, type, catalogIndex, fontIndex, isAutoPlay)));
}
