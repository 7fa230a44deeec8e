#pragma once
// Handwriting practice of a searched character: one sheet per visit, saved,
// recorded and then shown in the search module's writing records.

#include "app/WritingSenceBase.h"

#include <memory>
#include <string>

class SqliteManager;

class Game626WriteSence : public WritingSenceBase {
public:
    /// The search module's entry number; only carried back.
    static int itemNo;
    /// The searched character's row in the search history.
    static int searchfont_id;
    /// The searched character (UTF-8).
    static std::string searchfont_font;

    /// Stores the three parameters, then builds the scene.
    static std::shared_ptr<engine::Scene> createScene(int item, int fontId, const std::string& font);
    /// The layer, built from the statics; null on failure.
    static std::shared_ptr<Game626WriteSence> create();

    Game626WriteSence();
    ~Game626WriteSence() override;

    /// The sheet's display title: the "write_record" text, "->", the local date and time.
    std::string genRecordNameStr() const;

protected:
    void buildHeader() override {}
    void onDemonstrationShown() override;
    std::string character() const override { return searchfont_font; }
    SheetRow sheetRow() const override;
    void changeToNext() override;
    void leaveToParent() override;
};
