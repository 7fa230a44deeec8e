// The routes between scene modules: an installed factory gets the caller's
// arguments unchanged, and a route nobody installed is a clear error rather
// than a call through an empty function.
#include "app/SceneRoutes.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

TEST(SceneRoutes, MissingFactoryNamesTheRoute) {
    SceneRoutes::install({});
    const struct {
        const char* route;
        void (*open)();
    } cases[] = {
        {"the module list", [] { SceneRoutes::moduleList(1, true); }},
        {"the textbook books", [] { SceneRoutes::textbookBooks(1, true); }},
        {"the search entry", [] { SceneRoutes::searchEntry(1, false, 0, ""); }},
        {"the study scene", [] { SceneRoutes::studyCharacter(1, 1, 1, 1); }},
    };
    for (const auto& c : cases) {
        try {
            c.open();
            ADD_FAILURE() << c.route << " opened without a factory";
        } catch (const std::logic_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.route), std::string::npos) << e.what();
        }
    }
}

TEST(SceneRoutes, InstalledFactoriesGetTheArguments) {
    std::string calls;
    SceneRoutes::install({
        .moduleList =
            [&](int item, bool music) {
                calls += "list " + std::to_string(item) + (music ? " music;" : ";");
                return engine::Scene::create();
            },
        .textbookBooks =
            [&](int book, bool music) {
                calls += "books " + std::to_string(book) + (music ? " music;" : ";");
                return engine::Scene::create();
            },
        .searchEntry =
            [&](int item, bool autoPlay, int id, const std::string& font) {
                calls += "search " + std::to_string(item) + (autoPlay ? " auto " : " ") + std::to_string(id) + " " +
                         font + ";";
                return engine::Scene::create();
            },
        .studyCharacter =
            [&](int book, int table, int lesson, int font) {
                calls += "study " + std::to_string(book) + "/" + std::to_string(table) + "/" + std::to_string(lesson) +
                         "/" + std::to_string(font) + ";";
                return engine::Scene::create();
            },
    });
    EXPECT_NE(SceneRoutes::moduleList(2, true), nullptr);
    EXPECT_NE(SceneRoutes::textbookBooks(3, false), nullptr);
    EXPECT_NE(SceneRoutes::searchEntry(4, true, 17, "好"), nullptr);
    EXPECT_NE(SceneRoutes::studyCharacter(5, 2, 3, 4), nullptr);
    EXPECT_EQ(calls, "list 2 music;books 3;search 4 auto 17 好;study 5/2/3/4;");
    SceneRoutes::install({});
}

} // namespace
