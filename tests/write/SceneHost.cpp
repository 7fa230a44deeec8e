// Runs the app with one of the handwriting screens as its first scene, so
// that their scripts do not depend on the screens that lead to them.
//   QUILLORA_FIRST_SCENE="write560 B T C F N" | "record560" | "detail560 ID" |
//                        "write626 ID CHAR" | "record626"
//   QUILLORA_SHEET_SWEEP_AGE=SECONDS  how old an unrecorded sheet must be for
//                        the start-up sweep to take it (the crash test uses 0)
#include "app/AppDelegate.h"
#include "data/SqliteManager.h"
#include "engine/services/Files.h"
#include "scenes/search/Game626RecordSence.h"
#include "scenes/search/Game626WriteSence.h"
#include "scenes/textbook/GameSence560Record.h"
#include "scenes/textbook/GameSence560RecordDetail.h"
#include "scenes/textbook/GameSence560Write.h"

#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

namespace {

std::shared_ptr<engine::Scene> firstScene() {
    const char* firstScene = std::getenv("QUILLORA_FIRST_SCENE");
    std::istringstream in(firstScene ? firstScene : "");
    std::string which;
    in >> which;
    SqliteManager db(engine::Files::instance().getWritablePath());
    if (db.openOrCreateSqliteDatebase()) {
        db.createTable_record_game560();
        db.createTable_font_game560();
        db.createTable_likefont_game560();
        db.createTable_searchfont_game626();
        db.createTable_writefont_game626();
        db.closeDataBase();
    }
    if (which == "write560") {
        int b = 1, t = 1, c = 1, f = 1, n = 1;
        in >> b >> t >> c >> f >> n;
        return GameSence560Write::createScene(b, t, c, f, false, n, -1);
    }
    if (which == "record560") return GameSence560Record::createScene(1, 1, 1, 1, false);
    if (which == "detail560") {
        int id = 1;
        in >> id;
        return GameSence560RecordDetail::createScene(1, 1, 1, 1, false, id);
    }
    if (which == "write626") {
        int id = 0;
        std::string font;
        in >> id >> font;
        return Game626WriteSence::createScene(2, id, font);
    }
    return Game626RecordSence::createScene(2, 0, "");
}

std::unique_ptr<AppDelegate> application;

} // namespace

int main(int argc, char** argv) {
    application = std::make_unique<AppDelegate>(&firstScene);
    if (const char* age = std::getenv("QUILLORA_SHEET_SWEEP_AGE"))
        application->setSheetSweepAge(std::chrono::seconds(std::atoi(age)));
    return application->run(argc, argv);
}
