#pragma once
// The sheets written for searched characters, newest first, as a strip of
// cards; each card has its own delete button.

#include "app/SenceBase.h"
#include "app/SheetThumbnails.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Widget.h"
#include "store/ResultRows.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

class SqliteManager;

class Game626RecordSence : public SenceBase {
public:
    /// The search screen's parameters, only carried back.
    static int itemNo;
    static int searchfont_id;
    static std::string searchfont_font;

    /// Stores the three parameters, then builds the scene.
    static std::shared_ptr<engine::Scene> createScene(int item, int fontId, const std::string& font);
    /// The layer, built from the statics; null on failure.
    static std::shared_ptr<Game626RecordSence> create();

    Game626RecordSence();
    ~Game626RecordSence() override;

    /// Button sound, then back to the search screen.
    void keyback() override;

protected:
    bool build() override;
    bool onTouchBegan(engine::Touch* touch) override;

private:
    /// Whether the searched character has sheets here that a printout would show.
    bool hasSheetsToPrint() const;
    /// The empty-list note while no card is shown, gone again when one is.
    void showEmptyNoteIfEmpty();
    void loadSheets();
    /// The card of sheet `number` (1-based, newest first), made when it comes near the view.
    std::shared_ptr<engine::Node> makeCard(int number, const ResultRow& row);
    /// Hides the card and offers 撤销; when it is not taken, deletes the card's
    /// row, then (only then) its sheet file.
    void onDelButtonClicked(engine::Node* sender, engine::Widget::TouchEventType type);
    /// Deletes card `number`'s row and file; the card comes back when the row stays.
    void removeSheet(int number);
    /// Shows or hides card `number`; a hidden card keeps its place and takes no touches.
    void showCard(int number, bool shown);
    static void hide(engine::Node& card, bool hidden);

    std::unique_ptr<SqliteManager> records_;
    ResultRows rows_;
    /// Cards hidden while their deletion may be taken back, and once deleted.
    std::set<int> hidden_;
    engine::Sprite* backSprite_ = nullptr;
    engine::Sprite* printSprite_ = nullptr;
    engine::ListView* listView_ = nullptr;
    std::vector<std::weak_ptr<engine::Sprite>> sheetOfCard_;
    SheetThumbnails thumbnails_;
    std::unique_ptr<UndoableDeletion> deletion_;
    bool leaving_ = false;
};
