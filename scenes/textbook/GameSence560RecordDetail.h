#pragma once
// The sheets of one practice record: each character beside the child's own
// handwriting; touching a sheet speaks its character; the bin deletes the
// whole record with its sheets.

#include "app/Catalogue.h"
#include "app/SenceBase.h"
#include "app/SheetThumbnails.h"
#include "engine/ui/ListView.h"
#include "store/ResultRows.h"

#include <memory>
#include <string>
#include <vector>

class SqliteManager;

class GameSence560RecordDetail : public SenceBase {
public:
    /// The study screen's parameters, only carried back.
    static int bookNo;
    static int type;
    static int catalogIndex;
    static int fontIndex;
    static bool isAutoPlay;
    /// The record shown.
    static int recordId;

    /// Stores the six parameters, then builds the scene.
    static std::shared_ptr<engine::Scene> createScene(int book, int table, int catalog, int font, bool autoPlay,
                                                      int record);
    /// The layer, built from the statics; null on failure.
    static std::shared_ptr<GameSence560RecordDetail> create();

    GameSence560RecordDetail();
    ~GameSence560RecordDetail() override;

    /// Button sound, then back to the record list.
    void keyback() override;

protected:
    bool build() override;
    bool onTouchBegan(engine::Touch* touch) override;

private:
    void loadRecord();
    void buildList();
    /// The item of sheet `index` (in the record's order), made when it comes near the view.
    std::shared_ptr<engine::Node> makeSheetItem(size_t index);
    void selectedItemEvent(engine::Node* sender, engine::ListView::EventType event);
    /// Shows the record as deleted and offers 撤销; when it is not taken,
    /// removes the record and returns to the list.
    void deleteRecord();
    /// Shows or hides the record's sheets and its bin and print buttons.
    void showRecord(bool shown);
    /// Removes the record's rows, then (only then) its sheet files.
    void removeRecord();

    Catalogue catalogue_;
    std::unique_ptr<SqliteManager> records_;
    std::string recordName_;
    int recordBook_ = 0;
    int recordType_ = 0;
    int recordCatalog_ = 0;
    ResultRows sheets_;
    std::vector<std::weak_ptr<engine::Sprite>> sheetOfItem_;
    SheetThumbnails thumbnails_;
    engine::Sprite* backSprite_ = nullptr;
    engine::Sprite* deleteSprite_ = nullptr;
    engine::Sprite* printSprite_ = nullptr;
    engine::ListView* listView_ = nullptr;
    std::unique_ptr<UndoableDeletion> deletion_;
    bool leaving_ = false;
};
