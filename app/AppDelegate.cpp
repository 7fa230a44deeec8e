/*
 * Starts the program and stops its frame loop while it is in the background. Launching loads the
 * texts and opens the profile session, and only when that has succeeded asks the stored factory
 * for the first scene, so a failed launch ends with false before a scene exists. The session is
 * handed a preparation step that re-files a child's records for the package's catalogue and then
 * sweeps unrecorded sheets. Remembered lessons live in the settings, not the database, so they are
 * moved after the database migration reports success.
 */
#include "app/AppDelegate.h"

#include "app/Catalogue.h"
#include "app/CatalogueMigration.h"
#include "app/ProfileSession.h"
#include "app/ReviewAccess.h"
#include "app/SheetSweep.h"
#include "app/StoreFailureNotice.h"
#include "app/StudyTimer.h"
#include "common/Log.h"
#include "data/SqliteManager.h"
#include "engine/platform/GLView.h"
#include "engine/scene/Director.h"
#include "engine/services/Configuration.h"
#include "engine/services/Files.h"
#include "engine/services/Settings.h"

#include <utility>

using namespace engine;

// The factory is only stored here and first called at the end of launching, so constructing the
// application makes no scene. The tour is a string literal, so the pointer handed over stays valid
// for the whole run.
AppDelegate::AppDelegate(SceneFactory firstScene) : firstScene_(std::move(firstScene)) {
    setBuiltInTour(builtInTour());
}

void AppDelegate::initGLContextAttrs() {
    GLContextAttrs attrs{8, 8, 8, 8, 24, 8, 0};
    GLView::setGLContextAttrs(attrs);
}

bool AppDelegate::applicationDidFinishLaunching() {
    Configuration::instance().loadConfigFile(Files::instance().fullPathForFilename("strings.plist"));
    auto& director = Director::instance();
    director.setDisplayStats(false);
    // The interval is in seconds per frame: 1.0 / 40 is 0.025.
    director.setAnimationInterval(1.0 / 40);
    // Set before a child is entered, because re-filing may write remembered lessons to the
    // settings, and a failed save of those should be reported too.
    Settings::instance().setSaveListener([](bool saved) {
        if (saved) {
            StoreFailureNotice::stored(StoreFailureNotice::What::Setting);
        } else {
            StoreFailureNotice::failed(StoreFailureNotice::What::Setting);
        }
    });
    if (!enterFirstChild()) return false;
    StudyTimer::start();
    // The factory runs only now, after the child's records were prepared, so the scene's
    // constructor may already read them.
    director.runWithScene(firstScene_());
    return true;
}

bool AppDelegate::enterFirstChild() {
    auto& session = ProfileSession::instance();
    // Before any scene can be saving a sheet: the child's records follow the
    // package's catalogue, then kept rows are retried and unrecorded sheets swept.
    session.setPreparation([this](const std::string& folder) {
        // The step captures this, so the application object must outlive every run of it.
        refileRecordsForCatalogue(folder);
        // The age is read when the step runs, not when it is set up, so setSheetSweepAge works up
        // to that moment.
        SheetSweep::removeUnrecordedSheets(folder, sheetSweepAge_, answerWriteCard);
    });
    std::string error;
    if (!session.open(Files::instance().getSharedWritablePath(), error)) {
        common::logError("quillora") << error;
        return false;
    }
    const std::string& wanted = getOptions().profile;
    if (!wanted.empty()) {
        // Asked for by name: never another child's records in its place.
        if (session.enterByName(wanted, error)) return true;
        common::logError("quillora") << "--profile " << wanted << ": " << error;
        return false;
    }
    // Two or more children: the picker after loading enters one.
    session.enterTheOnlyChild();
    // True does not promise that a child was entered: with several children the first scene starts
    // without one.
    return true;
}

void AppDelegate::refileRecordsForCatalogue(const std::string& data) {
    // The data folder is ours now and no scene has read a record yet.
    const std::string package = Files::instance().packageDirectory();
    const int edition = CatalogueMigration::packageEdition(package);
    // packageEdition gives 0 when the edition file is there but yields no number; nothing is
    // touched then.
    if (edition < 1) return;
    const Catalogue catalogue = Catalogue::sharedCache();
    const std::string records = SqliteManager(data).path();
    // Must be read before migrate, which overwrites the number. With a database of edition 1 and a
    // package of edition 2, this holds 1, and the remembered lessons below are read with edition
    // 1's table; read afterwards it would give 2.
    const auto before = CatalogueMigration::databaseEdition(records);
    const auto editions = CatalogueMigration::packageEditions(package);
    // Every other outcome, a new database included, ends here, so remembered lessons move only
    // together with the records.
    if (CatalogueMigration::migrate(records, edition, editions, catalogue) != CatalogueMigration::Outcome::Migrated)
        return;
    std::string error;
    // migrate keeps the table it loaded to itself, so it is loaded again. If that fails, the
    // lessons stay as they are.
    const auto old = before ? editions(*before, error) : std::nullopt;
    if (!old) return;
    auto& settings = Settings::instance();
    // A key that was never set reads as 0, which moveRememberedLessons skips, so no entry is
    // created for a book nobody opened.
    CatalogueMigration::moveRememberedLessons(
        *old, catalogue, [&](const std::string& key) { return settings.getIntegerForKey(key, 0); },
        [&](const std::string& key, int lesson) { settings.setIntegerForKey(key, lesson); });
}

void AppDelegate::applicationDidEnterBackground() {
    Director::instance().stopAnimation();
}

void AppDelegate::applicationWillEnterForeground() {
    Director::instance().startAnimation();
}

// A raw string, so the quotes in the lesson tap need no escaping and each line break is part of
// the script. The steps build on one another: a screen opened without its matching "key back"
// leaves the later taps on the wrong screen.
const char* AppDelegate::builtInTour() {
    // Works on a fresh data directory and on one an earlier tour used: the
    // consent button opens the first dialog and is ignored while it is open,
    // the heart is tapped twice, and the tour keeps to book 1's first lesson,
    // which the lesson selection then opens on again.
    return R"(# loading, menu, consent dialogs, module list
shot 01-loading
settle
wait 0.5
shot 02-menu
tap img:yszc_showbtn1.png
wait 0.3
shot 03-consent
tap img:yszc_btn_cancel.png
wait 0.3
shot 04-consent-second
tap img:yszc_btn_second_ok.png
wait 1.1
shot 05-menu-agreed
tap img:btn_start1.png
wait 1.5
expect scene GateSence
shot 06-module-list
# textbook: books, lessons, one character studied, its settings and favourites
tap img:gate1.png
wait 1.2
shot 07-books
tap img:game560_bookgate1.png
wait 1.2
shot 08-lessons
tap "一"
wait 1.5
shot 09-study
wait 3
shot 10-study-animated
tap img:game560_gamebtn_playsetting.png
wait 1.2
shot 11-hands-free-settings
key back
wait 1.2
# The heart is tapped again on the way back, so every tour starts alike.
tap 13 58.5
wait 0.3
tap img:game560_gamebtn_likefont.png
wait 1.2
shot 12-favourites
key back
wait 1.2
tap 13 58.5
wait 0.3
# handwriting practice of the lesson, then its records
tap img:game560_gamebtn_write.png
wait 1.2
shot 13-writing
drag 64 40 86 40 10
wait 0.2
shot 14-writing-ink
tap img:game560_write_btn_save.png
settle
wait 1.6
settle
wait 0.1
shot 15-writing-next
key back
wait 1.2
tap img:game560_gamebtn_record.png
wait 1.2
shot 16-records
tap 50 48
wait 1.2
shot 17-record-sheets
key back
wait 1.2
key back
wait 1.2
key back
wait 1.2
key back
wait 1.2
# today's review from the bookshelf: a card, or the note that there is none
shot 17a-books-review
tap img:game560_review_btn.png
wait 1.2
shot 17b-review
key back
wait 1.2
key back
wait 1.2
# dictionary search, one character written
tap img:gate2.png
wait 1.2
tap img:game626_search_editbox.png
type 山
tap img:game626_search_btn.png
wait 3.7
shot 18-search
# the same search found by writing: 山 on the writing panel, then closed
tap img:game626_btn_handwrite.png
settle
down 49 78
move 50.2 70
move 50.1 62
move 50 55
up 50 55
down 41.5 62
move 42.5 58
move 42.5 50.5
move 47 51.6
move 52 53.5
move 57.5 55
up 57.5 55
down 58.3 66.5
move 58.6 60
move 58.2 53
move 57.8 47.5
up 57.8 47.5
shot 18b-search-by-writing
key back
wait 0.2
tap img:game626_btn_write.png
wait 1.2
drag 75 66 75 24 12
down 64 52
move 64 38
move 64 24
move 76 24
move 87 24
up 87 24
drag 87 52 87 24 12
shot 19-search-writing
tap img:game626_write_btn_save.png
settle
wait 1.6
settle
wait 1.2
shot 20-search-records
key back
wait 1.2
key back
wait 1.2
key back
wait 1.2
# the feedback form (nothing is sent)
tap img:comment_showbtn.png
wait 1.2
tap img:comment_editbox_bg.png
type 我喜欢写字
shot 21-feedback
expect scene CommentSence
)";
}
