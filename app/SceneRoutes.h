#pragma once
// The hops from one scene module to another. The modules (scenes/entry,
// scenes/textbook, scenes/search) do not link each other: a scene that opens
// another module's first scene asks for it here, and the program's composition
// root (program/main.cpp) installs the factories once at start. The frame itself
// still knows no scene.

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Scene;
}

class SceneRoutes {
public:
    /// The scenes one module opens in another, each as its module builds it.
    struct Factories {
        /// The module list (entry): the row to select, whether its music restarts.
        std::function<std::shared_ptr<engine::Scene>(int selectedItem, bool restartMusic)> moduleList;
        /// The textbook module's book choice: the book shown, whether its music restarts.
        std::function<std::shared_ptr<engine::Scene>(int book, bool restartMusic)> textbookBooks;
        /// The search module's entry scene: the history item, hands-free play, the entry's id and character.
        std::function<std::shared_ptr<engine::Scene>(int historyItem, bool autoPlay, int historyId,
                                                     const std::string& historyFont)>
            searchEntry;
        /// The textbook module's study scene on one character: book, table
        /// (1 recognise, 2 write), lesson and character, 1-based.
        std::function<std::shared_ptr<engine::Scene>(int book, int table, int lesson, int font)> studyCharacter;
    };

    /// Replaces the installed factories (a factory left empty is not installed).
    static void install(Factories factories);

    /// The module list; throws std::logic_error when no factory is installed.
    static std::shared_ptr<engine::Scene> moduleList(int selectedItem, bool restartMusic);
    /// The textbook module's book choice; throws std::logic_error when no factory is installed.
    static std::shared_ptr<engine::Scene> textbookBooks(int book, bool restartMusic);
    /// The search module's entry scene; throws std::logic_error when no factory is installed.
    static std::shared_ptr<engine::Scene> searchEntry(int historyItem, bool autoPlay, int historyId,
                                                      const std::string& historyFont);
    /// The study scene on one character; throws std::logic_error when no factory is installed.
    static std::shared_ptr<engine::Scene> studyCharacter(int book, int table, int lesson, int font);
};
