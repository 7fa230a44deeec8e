#pragma once
// Favourites study: one favourite character at a time, shown like the
// lesson study, with a strip of every favourite (newest first, across books,
// tables and lessons). No stepping, no hands-free study; back returns to the
// character the study scene showed.

#include "scenes/textbook/CharacterSenceBase.h"
#include "store/ResultRows.h"

#include <map>

class GameSence560MyLike : public CharacterSenceBase {
public:
    /// The study scene's parameters, only handed back.
    static int bookNo;
    static int type;
    static int catalogIndex;
    static int fontIndex;
    static bool isAutoPlay;
    /// The favourite shown.
    static int likefont_book_no;
    static int likefont_book_type;
    static int likefont_book_calalog_index;
    static int likefont_font_index;

    /// Stores the nine parameters in this order, then builds the scene.
    static std::shared_ptr<engine::Scene> createScene(int book, int table, int lesson, int font, bool autoPlay,
                                                      int likedBook, int likedTable, int likedLesson, int likedFont);
    /// The layer, built from the statics; null on failure.
    static std::shared_ptr<GameSence560MyLike> create();

    GameSence560MyLike();

    /// Speaks the favourite shown.
    void playWord();
    /// Click, then back to the study scene on its own character.
    void keyback() override;

protected:
    bool build() override;
    Identity shownCharacter() const override { return shown(); }

private:
    static Identity shown();
    void readFavourites();
    void fillStrip();
    void selectedItemEvent(long index);

    ResultRows favourites_;
    /// 1-based strip position to the favourite shown there.
    std::map<int, ResultRow> stripIndex_;
};
