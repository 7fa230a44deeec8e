#pragma once
// Book selection, the first screen of the textbook module: a horizontal strip
// of the twelve book covers, scrolled to the current book. Choosing a cover
// opens that book's lesson selection on the table and lesson the child had
// open last. The review button beside the title opens today's review, with
// a badge counting its cards when there are any.

#include "app/SenceBase.h"
#include "engine/ui/ListView.h"

namespace engine {
class Sprite;
} // namespace engine

class Game560SelectBookSence : public SenceBase {
public:
    /// 1-based book the strip is scrolled to when the scene opens.
    static int bookNo;
    /// Whether building the scene (re)starts the module's music.
    static bool changeBgMusic;

    /// Stores both arguments in `bookNo` and `changeBgMusic`, then builds the scene.
    static std::shared_ptr<engine::Scene> createScene(int book, bool restartMusic);
    /// The layer, built from the statics; null on failure.
    static std::shared_ptr<Game560SelectBookSence> create();

    Game560SelectBookSence();

    /// Button sound, then back to module selection with a 1 s fade.
    void keyback() override;

protected:
    bool build() override;
    bool ownMusicWanted() const override { return changeBgMusic; }
    void onTouchEnded(engine::Touch* touch) override;

private:
    void buildBookList();
    void selectedItemEvent(engine::Node* sender, engine::ListView::EventType type);
    void openBook(int book);
    void addReviewButton();
    /// Cards due today; 0 when the deck cannot be read (no badge then).
    static int dueToday();

    engine::Sprite* backButton_ = nullptr;
    engine::ListView* listView_ = nullptr;
};
