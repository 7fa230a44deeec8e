/*
 * Shows one favourite character beside a strip of the favourites stored in the database, and
 * rebuilds itself whenever another one is chosen. The static values carry the state from one
 * instance to the next: the likefont_ ones name the favourite shown, while the other five are only
 * handed back to the study scene. build() reads the rows before it fills the strip, and the
 * strip's position map later turns a tap into new static values and a fresh scene. Choosing an
 * entry and going back both check leaving_, so whichever comes first wins.
 */
#include "scenes/textbook/GameSence560MyLike.h"

#include "data/SqliteManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionFade.h"
#include "engine/services/Files.h"
#include "engine/ui/Sprite.h"
#include "scenes/textbook/GameSence560.h"

#include <cstdlib>

using namespace engine;

namespace {

std::string column(const ResultRow& row, const char* name) {
    const auto it = row.find(name);
    return it == row.end() ? std::string() : it->second;
}

// A missing column, an empty value or text that does not start with a number gives 0.
int columnInt(const ResultRow& row, const char* name) {
    return std::atoi(column(row, name).c_str());
}

} // namespace

int GameSence560MyLike::bookNo = 1;
int GameSence560MyLike::type = 1;
int GameSence560MyLike::catalogIndex = 1;
int GameSence560MyLike::fontIndex = 1;
bool GameSence560MyLike::isAutoPlay = false;
int GameSence560MyLike::likefont_book_no = 1;
int GameSence560MyLike::likefont_book_type = 1;
int GameSence560MyLike::likefont_book_calalog_index = 1;
int GameSence560MyLike::likefont_font_index = 1;

GameSence560MyLike::GameSence560MyLike() : CharacterSenceBase(Frame::quiet(0)) {}

std::shared_ptr<Scene> GameSence560MyLike::createScene(int book, int table, int lesson, int font, bool autoPlay,
                                                       int likedBook, int likedTable, int likedLesson, int likedFont) {
    bookNo = book;
    type = table;
    catalogIndex = lesson;
    fontIndex = font;
    isAutoPlay = autoPlay;
    likefont_book_no = likedBook;
    likefont_book_type = likedTable;
    likefont_book_calalog_index = likedLesson;
    likefont_font_index = likedFont;
    return sceneWith<GameSence560MyLike>();
}

std::shared_ptr<GameSence560MyLike> GameSence560MyLike::create() {
    return createLayer<GameSence560MyLike>();
}

CharacterSenceBase::Identity GameSence560MyLike::shown() {
    return {likefont_book_no, likefont_book_type, likefont_book_calalog_index, likefont_font_index};
}

bool GameSence560MyLike::build() {
    const Identity favourite = shown();
    gatherCharacter(favourite);
    readFavourites();
    addHeader(favourite);
    addStrip([this](long index) { selectedItemEvent(index); });
    fillStrip();
    auto title = Sprite::create("game560_mylike_title.png");
    title->setPosition(percentPoint(5, 35));
    applyDesignScale(*title, 0.4f);
    addChild(title);
    addCharacterNodes(favourite);
    addExplanation();
    addHeart();
    playWord();
    return true;
}

void GameSence560MyLike::readFavourites() {
    SqliteManager records(Files::instance().getWritablePath());
    // If the database cannot be opened, favourites_ stays empty and fillStrip() shows the same
    // note as when nothing is liked.
    if (!records.openOrCreateSqliteDatebase()) return;
    favourites_ = records.searchData(records.shownFavouritesSql() + " order by id desc");
    records.closeDataBase();
}

void GameSence560MyLike::fillStrip() {
    const Identity favourite = shown();
    const auto isShown = [&favourite](const ResultRow& row) {
        return columnInt(row, "book_no") == favourite.book && columnInt(row, "book_type") == favourite.type &&
               columnInt(row, "book_calalog_index") == favourite.catalog &&
               columnInt(row, "font_index") == favourite.font;
    };
    int position = 1;
    long current = -1;
    for (const ResultRow& row : favourites_) {
        // The table number goes through columnInt(), so a missing value becomes "0" here, while
        // the other three parts enter the key exactly as stored.
        const std::string key =
            Catalogue::favouriteCharacterKey(column(row, "book_no"), std::to_string(columnInt(row, "book_type")),
                                             column(row, "book_calalog_index"), column(row, "font_index"));
        // Only the first matching row is lit, even if a duplicate follows. When the shown
        // favourite is no longer in the list, current stays -1 and nothing is lit.
        const bool lit = current < 0 && isShown(row);
        if (lit) current = position - 1;
        addStripItem(catalogue().text(key), lit);
        // Map keys count from 1 but current counts from 0: the third row is stored under 3 and
        // would set current to 2.
        stripIndex_[position++] = row;
    }
    // The shown favourite stays in view however far down the list it is.
    keepStripItemInView(current);
    // Every favourite unliked: the strip says how to make new ones.
    if (favourites_.empty()) addEmptyNote("empty_favourites.png", {text("empty_favourites_2")}, 50, 77.5f, 0.3f);
}

void GameSence560MyLike::selectedItemEvent(long index) {
    if (leaving_) return;
    // Strip indexes count from 0, hence the + 1. An index of -1 looks for key 0, finds nothing and
    // is ignored.
    const auto entry = stripIndex_.find(static_cast<int>(index) + 1);
    if (entry == stripIndex_.end()) return;
    const ResultRow& row = entry->second;
    playClick();
    // These must be set before the new scene is made, because its build() takes the favourite from
    // them through shown().
    likefont_book_no = columnInt(row, "book_no");
    likefont_book_type = columnInt(row, "book_type");
    likefont_book_calalog_index = columnInt(row, "book_calalog_index");
    likefont_font_index = columnInt(row, "font_index");
    leaving_ = true;
    Director::instance().replaceScene(TransitionFade::create(1.0f, sceneWith<GameSence560MyLike>()));
}

void GameSence560MyLike::playWord() {
    speak(shown());
}

void GameSence560MyLike::keyback() {
    if (leaving_) return;
    playClick();
    leaving_ = true;
    Director::instance().replaceScene(
        TransitionFade::create(1.0f, GameSence560::createScene(bookNo, type, catalogIndex, fontIndex, isAutoPlay)));
}
