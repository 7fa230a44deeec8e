#pragma once
// Handwriting practice of the textbook module: the child writes the lesson's
// characters one after the other, each on its own sheet; all sheets of one
// pass through the lesson belong to one practice record, shown at the end.

#include "app/Catalogue.h"
#include "app/WritingSenceBase.h"

#include <memory>
#include <string>

class SqliteManager;

class GameSence560Write : public WritingSenceBase {
public:
    static int bookNo;
    /// 1 = recognise table ("szb"), 2 = write table ("xzb").
    static int type;
    static int catalogIndex;
    /// The character the study screen showed; only handed back to it.
    static int fontIndex;
    /// The study screen's autoplay state; only handed back.
    static bool isAutoPlay;
    /// The character (1-based, within the lesson) being written now.
    static int currentWriteFontIndex;
    /// The practice record of this pass; -1 while there is none.
    static int recordLastId;

    /// Names this pass through the lesson in the rows kept while the record
    /// database is busy, so its sheets end up in one record.
    static std::string passKey;

    /// Stores the parameters, then builds the scene. A pass continues with its
    /// `pass` key; an empty one starts a new pass.
    static std::shared_ptr<engine::Scene> createScene(int book, int table, int catalog, int font, bool autoPlay,
                                                      int writeFont, int record, const std::string& pass = {});
    /// The layer, built from the statics; null on failure.
    static std::shared_ptr<GameSence560Write> create();

    GameSence560Write();
    ~GameSence560Write() override;

    /// The record's display name: book - table - lesson, then the local date and time.
    std::string genRecordNameStr() const;

protected:
    void buildHeader() override;
    void onDemonstrationShown() override { playWord(); }
    std::string character() const override;
    SheetRow sheetRow() const override;
    void onSheetRowTried(const SheetRow& row, bool recorded) override;
    void changeToNext() override;
    void leaveToParent() override;

private:
    void addTitleLine(const std::string& text, float py);
    /// Speaks the character being written.
    void playWord() const;

    Catalogue catalogue_;
    int characterCount_ = 0;
};
