#pragma once
// Lesson and character selection: one character table of one book as a
// horizontal strip of lesson cards, each with its title and a grid of its
// characters with their pinyin and a play button. A character opens the
// study scene on it, a play button speaks it, the button at the top left
// switches between the book's recognise table and write table.

#include "app/Catalogue.h"
#include "app/LessonGrid.h"
#include "app/SenceBase.h"
#include "engine/ui/Widget.h"

#include <memory>

class SqliteManager;

namespace engine {
class Layout;
class ListView;
class Sprite;
} // namespace engine

class Game560SelectFontSence : public SenceBase {
public:
    /// 1-based book number.
    static int bookNo;
    /// Table shown: 1 = recognise table, 2 = write table.
    static int type;
    /// 1-based lesson the strip is scrolled to when the scene opens.
    static int catalogIndex;

    /// Stores the arguments in `bookNo`, `type` and `catalogIndex`, then builds the scene.
    static std::shared_ptr<engine::Scene> createScene(int book, int table, int lesson);
    /// The layer, built from the statics; null on failure.
    static std::shared_ptr<Game560SelectFontSence> create();

    /// Horizontal position of a character button in percent of the card width
    /// (column 2 -> 36, 3 -> 60, 4 -> 84, any other -> 12).
    static float getColPercent(int column) { return LessonGrid::colPercent(column); }
    /// Vertical position in percent of the card height (row 2 -> 60.5, 3 -> 44,
    /// 4 -> 27.5, 5 -> 11, any other -> 77).
    static float getRowPercent(int row) { return LessonGrid::rowPercent(row); }

    Game560SelectFontSence();
    ~Game560SelectFontSence() override;

    /// Button sound, then back to book selection with a 1 s flip.
    void keyback() override;

protected:
    bool build() override;
    void onTouchEnded(engine::Touch* touch) override;

private:
    void createRecordTables();
    void addTableSwitch();
    void buildLessonList();
    std::shared_ptr<engine::Layout> buildCard(const LessonGrid::Card& card);
    void addCardTitle(engine::Layout& cardNode, const LessonGrid::Card& card);
    void addPrintButton(engine::Layout& cardNode, int lesson);
    void addCharacter(engine::Layout& cardNode, int lesson, int font);
    std::string cardTitle(const LessonGrid::Card& card) const;

    void onButtonClicked(engine::Node* sender, engine::Widget::TouchEventType event);
    void onFontButtonClicked(engine::Node* sender, engine::Widget::TouchEventType event);
    void onPlayButtonClicked(engine::Node* sender, engine::Widget::TouchEventType event);
    /// Prints the card's lesson as a practice sheet; a notice says where it went.
    void onPrintButtonClicked(engine::Node* sender, engine::Widget::TouchEventType event);

    Catalogue catalogue_;
    std::unique_ptr<SqliteManager> sqliteManager_;
    engine::Sprite* backButton_ = nullptr;
    engine::ListView* listView_ = nullptr;
};
