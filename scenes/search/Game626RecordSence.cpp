#include "scenes/search/Game626RecordSence.h"

#include "app/PracticePrinter.h"
#include "app/SceneStyle.h"
#include "app/SheetFiles.h"
#include "app/SheetThumbnails.h"
#include "common/RecordName.h"
#include "data/SqliteManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionFade.h"
#include "engine/services/Files.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Sprite.h"
#include "scenes/search/Game626GameSence.h"

#include <cstdlib>

using namespace engine;

int Game626RecordSence::itemNo = 1;
int Game626RecordSence::searchfont_id = 0;
std::string Game626RecordSence::searchfont_font;

namespace {

// A column the row lacks reads as an empty string, which atoi turns into 0, so a missing id or
// star count becomes 0.
std::string column(const ResultRow& row, const char* name) {
    const auto it = row.find(name);
    return it == row.end() ? std::string() : it->second;
}

// The cards fill the list's height, which reaches the window's bottom edge:
// each is drawn this much smaller within its place, and the list keeps the
// first and the last clear of the window's sides.
constexpr float kCardInset = 0.92f;
constexpr float kListPadding = 14;
// The card's title: about 13 px at 800 x 480, within this part of the card's
// width (the bin sits at its right end).
constexpr float kTitleFontSize = 28;
constexpr float kTitleRoom = 0.76f;

// A card element at (px %, py %) of the card.
void place(Node& node, Size card, float px, float py, float scale) {
    // Percent of the card, not of the screen: on a card 300 wide, px 43 gives 300 / 100 * 43 =
    // 129.
    node.setPosition(Vec2(card.width / 100 * px, card.height / 100 * py));
    node.setScale(scale);
}

} // namespace

Game626RecordSence::Game626RecordSence() : SenceBase(Frame::quiet(2.0f)) {}

Game626RecordSence::~Game626RecordSence() {
    // Leaving in the seconds 撤销 is offered (the program ends) completes it.
    if (deletion_) deletion_->complete();
}

// create() takes no arguments, so the statics carry the parameters and must be set before the
// layer is built. They are shared by all instances: a later call overwrites what keyback() and
// printing read.
std::shared_ptr<Scene> Game626RecordSence::createScene(int item, int fontId, const std::string& font) {
    Game626RecordSence::itemNo = item;
    Game626RecordSence::searchfont_id = fontId;
    Game626RecordSence::searchfont_font = font;
    return sceneWith<Game626RecordSence>();
}

std::shared_ptr<Game626RecordSence> Game626RecordSence::create() {
    return createLayer<Game626RecordSence>();
}

bool Game626RecordSence::build() {
    loadSheets();
    addBackground("game626_record_bg.png");
    backSprite_ = addSpriteAt("btn_fallback4.png", 93, 90, 0.9f, 0).get();
    printSprite_ = addSpriteAt("btn_print.png", 83, 90, 0.62f, 0).get();
    listView_ = addListView(ListView::Direction::HORIZONTAL, Size(800, 380), 10, 50, 40);
    listView_->setPadding(kListPadding);
    // Cards are made as they come near the view, and only the cards near it
    // hold their sheet's picture: thousands of sheets open as fast as ten.
    const Size cardSize =
        buttonItem("game626_record_listbg.png", "game626_record_listbg_light.png", 0.4f, 0.5f)->getContentSize() *
        kCardInset;
    sheetOfCard_.resize(rows_.size());
    listView_->setItemFactory(rows_.size(), cardSize,
                              [this](size_t index) { return makeCard(static_cast<int>(index) + 1, rows_[index]); });
    listView_->setNearViewCallback([this](Node*, size_t index, bool near) {
        thumbnails_.follow(column(rows_[index], "file_path"), sheetOfCard_[index], near);
    });
    deletion_ = addUndoableDeletion({48, 89}, {25, 89});
    showEmptyNoteIfEmpty();
    return true;
}

void Game626RecordSence::showEmptyNoteIfEmpty() {
    // No sheet at all, or every card deleted (or waiting for 撤销): the list
    // says why it is empty and what to do.
    const bool empty = hidden_.size() >= rows_.size();
    if (!empty) {
        removeChildByName(kEmptyNoteName);
    } else if (!getChildByName(kEmptyNoteName)) {
        addEmptyNote("empty_sheets.png", {text("empty_records_1"), text("empty_search_records_2")}, 50, 50, 0.5f);
    }
}

void Game626RecordSence::loadSheets() {
    records_ = std::make_unique<SqliteManager>(Files::instance().getWritablePath());
    if (!records_->openOrCreateSqliteDatebase()) return;
    // The stars in the same query: one look-up per sheet would cost a moment per hundred sheets.
    rows_ = records_->searchData("select w.*, coalesce(g.stars, -1) as stars from t_writefont_game626 w left join "
                                 "t_sheet_grade g on g.image_path = w.file_path order by w.id desc");
    records_->closeDataBase();
}

std::shared_ptr<Node> Game626RecordSence::makeCard(int number, const ResultRow& row) {
    Button* face = nullptr;
    auto card = buttonItem("game626_record_listbg.png", "game626_record_listbg_light.png", 0.4f, 0.5f, &face);
    face->setTag(number);
    const Size size = card->getContentSize();

    auto title =
        Label::createWithTTF(common::shownRecordName(column(row, "font_title")), style::kBrushFont, kTitleFontSize);
    title->setAnchorPoint(Vec2(0.5f, 0.5f));
    title->setTextColor(Color4B(255, 255, 255, 255));
    // Left of the bin, however long the record's name.
    const float room = size.width * kTitleRoom;
    const float wide = title->getContentSizeForText().width * 0.5f;
    place(*title, size, 43, 94, wide > room ? 0.5f * room / wide : 0.5f);
    card->addChild(title);
    auto plate = Sprite::create("game626_write_demobg.png");
    place(*plate, size, 50, 66, 0.418f);
    card->addChild(plate);
    auto character = Label::createWithTTF(column(row, "searchfont_font"), style::kBrushFont, 180);
    character->setAnchorPoint(Vec2(0.5f, 0.5f));
    character->setTextColor(Color4B(0, 0, 0, 255));
    place(*character, size, 50, 66, 0.5f);
    card->addChild(character);
    auto pad = Sprite::create("game626_write_userbg.png");
    place(*pad, size, 50, 23, 0.3f);
    card->addChild(pad);
    // The thumbnail comes once the card is near the view; it is a sheet made smaller, so drawn larger.
    auto sheet = Sprite::create();
    sheet->setAnchorPoint(Vec2(0.75f, 0.4f));
    place(*sheet, size, 50, 23, 1);
    const float thumbnail = SheetThumbnails::kScaleDown;
    sheet->setScale(0.41f * thumbnail / designScaleX(), 0.41f * thumbnail / designScaleY());
    card->addChild(sheet);
    sheetOfCard_[static_cast<size_t>(number - 1)] = sheet;
    addStarRow(*card, std::atoi(column(row, "stars").c_str()), Vec2(size.width / 100 * 50, size.height / 100 * 45.5f),
               0.5f, size.width / 100 * 11);
    auto remove = Button::create("game626_record_list_btn_del.png", "game626_record_list_btn_del_light.png");
    place(*remove, size, 91, 94, 0.49f);
    remove->setTag(number);
    remove->addTouchEventListener(
        [this](Node* sender, Widget::TouchEventType type) { onDelButtonClicked(sender, type); });
    card->addChild(remove);
    // A card made again after it was far from the view keeps what was done to it.
    if (hidden_.count(number) != 0) hide(*card, true);
    card->setScale(kCardInset);
    return card;
}

void Game626RecordSence::onDelButtonClicked(Node* sender, Widget::TouchEventType type) {
    if (type != Widget::TouchEventType::ENDED || !sender || leaving_) return;
    playClick();
    const int number = sender->getTag();
    if (hidden_.count(number) != 0) return;
    showCard(number, false);
    deletion_->begin(
        text("sheet_deleted"), [this, number](bool) { removeSheet(number); },
        [this, number] { showCard(number, true); });
}

void Game626RecordSence::removeSheet(int number) {
    if (number < 1 || number > static_cast<int>(rows_.size())) return;
    const ResultRow& row = rows_[static_cast<size_t>(number - 1)];
    const int id = std::atoi(column(row, "id").c_str());
    auto db = std::make_unique<SqliteManager>(Files::instance().getWritablePath());
    const bool deleted = db->openOrCreateSqliteDatebase() && db->deleteTable_writefont_game626(id);
    // The file goes only with its row: a row must never point at a missing file
    // because of a failed delete, and a card stays while its row does.
    if (deleted) SheetFiles::removeUnreferencedSheets(*db, {column(row, "file_path")});
    db->closeDataBase();
    // Deleted, the card stays hidden in its place.
    if (!deleted) showCard(number, true);
}

void Game626RecordSence::showCard(int number, bool shown) {
    if (shown)
        hidden_.erase(number);
    else
        hidden_.insert(number);
    if (Node* card = listView_->getItem(static_cast<size_t>(number - 1))) hide(*card, !shown);
    showEmptyNoteIfEmpty();
}

void Game626RecordSence::hide(Node& card, bool hidden) {
    card.setVisible(!hidden);
    for (const auto& child : card.getChildren()) {
        if (auto* widget = dynamic_cast<Widget*>(child.get())) widget->setEnabled(!hidden);
    }
}

bool Game626RecordSence::onTouchBegan(Touch* touch) {
    if (hits(backSprite_, touch)) {
        keyback();
    } else if (hits(printSprite_, touch) && !leaving_) {
        // The searched character's own sheets, as the history entry holds them.
        playClick();
        scaleOnce(*printSprite_, 0.62f);
        if (!hasSheetsToPrint()) {
            showNotice(text("print_nothing_yet"), 8);
            return true;
        }
        PracticePrinter::printRecord(
            true, searchfont_id, weak_from_this(),
            [this](const PracticePrinter::Outcome& outcome) { showNotice(PracticePrinter::notice(outcome), 8); });
    }
    return true;
}

bool Game626RecordSence::hasSheetsToPrint() const {
    if (searchfont_id <= 0) return false;
    const std::string id = std::to_string(searchfont_id);
    for (size_t i = 0; i < rows_.size(); ++i) {
        // A card deleted here (or waiting for 撤销) is not printed.
        if (column(rows_[i], "searchfont_id") == id && hidden_.count(static_cast<int>(i) + 1) == 0) return true;
    }
    return false;
}

void Game626RecordSence::keyback() {
    if (leaving_) return;
    deletion_->complete();
    leaving_ = true;
    playClick();
    Director::instance().replaceScene(
        TransitionFade::create(1.0f, Game626GameSence::createScene(itemNo, false, searchfont_id, searchfont_font)));
}
