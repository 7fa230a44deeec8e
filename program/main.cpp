// Desktop entry and composition root: the one place that knows every scene
// module. It installs the hops between the modules, creates the one
// application object, names the first scene (the loading scene) and runs it.
#include "app/AppDelegate.h"
#include "app/SceneRoutes.h"
#include "scenes/entry/GateSence.h"
#include "scenes/entry/LoadingSence.h"
#include "scenes/search/Game626GameSence.h"
#include "scenes/textbook/Game560SelectBookSence.h"
#include "scenes/textbook/GameSence560.h"

#include <memory>

namespace {
// The application object lives until the process ends.
std::unique_ptr<AppDelegate> application;
} // namespace

int main(int argc, char** argv) {
    SceneRoutes::install({
        .moduleList = &GateSence::createScene,
        .textbookBooks = &Game560SelectBookSence::createScene,
        .searchEntry = &Game626GameSence::createScene,
        .studyCharacter = [](int book, int table, int lesson,
                             int font) { return GameSence560::createScene(book, table, lesson, font, false); },
    });
    application = std::make_unique<AppDelegate>(&LoadingSence::createScene);
    return application->run(argc, argv);
}
