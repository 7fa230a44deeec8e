/*
 * Passes scene requests on to factories held in one shared table. install() has to run before the
 * first request; each request then looks up its factory, which throws when empty, and returns the
 * scene that factory builds.
 */
#include "app/SceneRoutes.h"

#include <stdexcept>
#include <utility>

namespace {
// The table is built on the first call, so it exists whenever install() or a request reaches it.
SceneRoutes::Factories& installed() {
    static SceneRoutes::Factories factories;
    return factories;
}

// A route nobody installed is a fault of the program's start-up, not of the
// child's input: say which one instead of calling an empty function.
template <typename Factory>
const Factory& require(const Factory& factory, const char* route) {
    if (!factory) throw std::logic_error(std::string("no scene factory installed for ") + route);
    return factory;
}
} // namespace

void SceneRoutes::install(Factories factories) {
    // The whole table is replaced: installing a set with one factory filled empties the other
    // three.
    installed() = std::move(factories);
}

std::shared_ptr<engine::Scene> SceneRoutes::moduleList(int selectedItem, bool restartMusic) {
    return require(installed().moduleList, "the module list")(selectedItem, restartMusic);
}

std::shared_ptr<engine::Scene> SceneRoutes::textbookBooks(int book, bool restartMusic) {
    return require(installed().textbookBooks, "the textbook books")(book, restartMusic);
}

std::shared_ptr<engine::Scene> SceneRoutes::searchEntry(int historyItem, bool autoPlay, int historyId,
                                                        const std::string& historyFont) {
    return require(installed().searchEntry, "the search entry")(historyItem, autoPlay, historyId, historyFont);
}

std::shared_ptr<engine::Scene> SceneRoutes::studyCharacter(int book, int table, int lesson, int font) {
    return require(installed().studyCharacter, "the study scene")(book, table, lesson, font);
}
