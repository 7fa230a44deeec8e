#pragma once
// Every handwriting practice record of the textbook module, newest first;
// choosing one opens its sheets.

#include "app/SenceBase.h"
#include "engine/ui/ListView.h"
#include "store/ResultRows.h"

#include <memory>

class SqliteManager;

class GameSence560Record : public SenceBase {
public:
    /// The study screen's parameters, only carried for the way back and to the detail.
    static int bookNo;
    static int type;
    static int catalogIndex;
    static int fontIndex;
    static bool isAutoPlay;

    /// Stores the five parameters, then builds the scene.
    static std::shared_ptr<engine::Scene> createScene(int book, int table, int catalog, int font, bool autoPlay);
    /// The layer, built from the statics; null on failure.
    static std::shared_ptr<GameSence560Record> create();

    GameSence560Record();
    ~GameSence560Record() override;

    /// Button sound, then back to the study screen.
    void keyback() override;

protected:
    bool build() override;
    bool onTouchBegan(engine::Touch* touch) override;

private:
    void loadRecords();
    void buildList();
    /// The list item of one record.
    std::shared_ptr<engine::Node> makeItem(const ResultRow& row);
    void selectedItemEvent(engine::Node* sender, engine::ListView::EventType event);

    std::unique_ptr<SqliteManager> records_;
    ResultRows rows_;
    engine::Sprite* backSprite_ = nullptr;
    engine::ListView* listView_ = nullptr;
    bool leaving_ = false;
};
