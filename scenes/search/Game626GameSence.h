#pragma once
// The dictionary search screen: type a character (or write it on the panel
// the pencil opens), see it written stroke by stroke with its pinyin,
// radical, stroke count and explanation; every search lands in a history
// strip along the bottom that can be stepped through, played hands-free and
// pruned, and leads to handwriting practice and its records. Showing another
// character builds a new instance from the statics.

#include "app/SenceBase.h"
#include "engine/ui/EditBoxDelegate.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Widget.h"
#include "scenes/search/SearchHistory.h"
#include "store/ResultRows.h"

#include <memory>
#include <string>
#include <vector>

class GifControlStrip;
class HandwritingPanel;
class ResourcesDbSqliteManager;
class SqliteManager;

namespace engine {
class Button;
class EditBox;
class Label;
class Layout;
class ScrollView;
} // namespace engine

class Game626GameSence : public SenceBase, public engine::EditBoxDelegate {
public:
    /// 1-based position of the shown entry in the history (newest first).
    static int itemNo;
    /// Hands-free play through the history is on.
    static bool isAutoPlay;
    /// History row id of the shown character; 0 before the first search.
    static int searchfont_id;
    /// The shown character.
    static std::string searchfont_font;

    /// Stores the four parameters, then builds the scene.
    static std::shared_ptr<engine::Scene> createScene(int historyItem, bool autoPlay, int historyId,
                                                      const std::string& historyFont);
    /// The layer, built from the statics; null on failure.
    static std::shared_ptr<Game626GameSence> create();
    /// Shows another entry: stores it in the settings and the statics, then
    /// replaces the running scene by a new instance with a 0.5 s fade.
    static void changeSence(int historyItem, bool autoPlay, int historyId, const std::string& font);

    Game626GameSence();
    ~Game626GameSence() override;

    /// The search history, newest first (empty when the database does not open).
    ResultRows getSearchFontsFromDb();
    /// k + 1, or 1 past the last entry; k - 1, or the last entry before the first.
    int getNextItemNo(int k) const { return history_.next(k); }
    int getPrevItemNo(int k) const { return history_.prev(k); }
    /// Click, then back to module selection.
    void keyback() override;

    // The edit box's delegate.
    void editBoxEditingDidBegin(engine::EditBox* box) override;
    void editBoxTextChanged(engine::EditBox* box, const std::string& text) override;
    void editBoxReturn(engine::EditBox* box) override;

protected:
    bool build() override;
    void onTouchEnded(engine::Touch* touch) override;
    /// The hands-free tick, once a second.
    void update(float dt) override;

private:
    enum ButtonTag { kBack = 1, kPlay = 2, kNext = 3, kPrev = 4, kWrite = 5, kRecords = 6 };

    void createTables();
    void lookUpCharacter();
    void addSearchBar();
    void addCharacter();
    void addFacts();
    /// Keeps a fact's value inside the card, right of its caption.
    void keepInsideCard(engine::Label& value, const engine::Label& caption);
    void addExplanation();
    void addButtons();
    void addHistoryStrip();
    /// What the history shelf shows before the first search.
    void addEmptyShelf();
    /// The size of one history tile.
    engine::Size historyTileSize() const;
    /// The tile of history entry k, made when it comes near the view.
    std::shared_ptr<engine::Node> makeHistoryTile(int k);
    engine::Label* addLabel(const std::string& text, const std::string& font, float px, float py, engine::Vec2 anchor,
                            engine::Color3B colour);
    void setButtonEnabled(engine::Button* button, bool enabled);

    void onSearchButtonClicked(engine::Node* sender, engine::Widget::TouchEventType type);
    /// Searches the first Chinese character typed; without one, says so and searches nothing.
    void searchTyped();
    /// The gentle hint that only Chinese characters can be looked up.
    void showInputHint();
    /// Searches `searched`: a new history row, then the scene on it as entry 1.
    void search(const std::string& searched);
    /// Opens the writing panel over the screen (made on first use).
    void openHandwriting();
    void onButtonClicked(engine::Node* sender, engine::Widget::TouchEventType type);
    void onListViewButtonClicked(engine::Node* sender, engine::Widget::TouchEventType type);
    void onListViewDelButtonClicked(engine::Node* sender, engine::Widget::TouchEventType type);
    void selectedItemEvent(engine::Node* sender, engine::ListView::EventType type);
    void toggleAutoPlay();
    void playReading() const;
    /// Leaves for another entry or scene once; later calls are ignored.
    bool beginLeaving();
    void show(int k, bool autoPlay);
    void openWriting(bool records);
    void backToModules();

    int tickCounter_ = 0;
    int tickLimit_ = 4;
    float sideButtonScale_ = 0.65f;
    bool leaving_ = false;
    SearchHistory history_{{}};
    std::unique_ptr<SqliteManager> records_;
    std::unique_ptr<ResourcesDbSqliteManager> dictionary_;
    std::string pinyin_;
    std::string radical_;
    std::string strokes_;
    std::string wubi_;
    std::string content_;

    engine::EditBox* editBox_ = nullptr;
    engine::Button* searchButton_ = nullptr;
    engine::Button* playButton_ = nullptr;
    engine::Node* strokeAnimation_ = nullptr;
    std::unique_ptr<GifControlStrip> animationControls_;
    engine::Label* bigCharacter_ = nullptr;
    engine::Label* pinyinCaption_ = nullptr;
    engine::Label* pinyinLabel_ = nullptr;
    engine::ScrollView* explanationView_ = nullptr;
    engine::ListView* historyStrip_ = nullptr;
    HandwritingPanel* handwriting_ = nullptr;
};
