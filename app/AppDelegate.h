#pragma once
// The application object: prepares the view, loads the UI texts, runs the
// loading scene, and stops/restarts the frame loop around the background.

#include "app/SheetSweep.h"
#include "engine/platform/Application.h"

#include <chrono>
#include <functional>
#include <memory>

namespace engine {
class Scene;
}

class AppDelegate : public engine::Application {
public:
    /// Makes the first scene on launch; the frame itself knows no scene.
    using SceneFactory = std::function<std::shared_ptr<engine::Scene>()>;

    explicit AppDelegate(SceneFactory firstScene);

    /// Requests 8-bit RGBA, 24-bit depth, 8-bit stencil, no multisampling.
    void initGLContextAttrs() override;
    /// How old an unrecorded sheet must be for the start-up sweep to remove it.
    void setSheetSweepAge(std::chrono::seconds age) { sheetSweepAge_ = age; }
    /// Loads strings.plist, sets 40 fps, enters the child (ProfileSession:
    /// re-files records of an older catalogue edition, removes unrecorded
    /// sheets, see SheetSweep) and runs the first scene without a transition.
    bool applicationDidFinishLaunching() override;
    /// Stops the frame loop (music keeps playing).
    void applicationDidEnterBackground() override;
    /// Restarts the frame loop.
    void applicationWillEnterForeground() override;

    /// The script a headless run without --script plays: loading, menu, both
    /// consent dialogs and the module list, with a screenshot of each.
    static const char* builtInTour();

private:
    /// Reads the children of the data folder and enters the one --profile
    /// names (added when new) or the only one; false (reported) when the
    /// named child cannot be entered.
    bool enterFirstChild();
    /// Moves favourites, sheets and review cards made under an older
    /// catalogue edition to where their characters are now (CatalogueMigration).
    void refileRecordsForCatalogue(const std::string& data);

    SceneFactory firstScene_;
    std::chrono::seconds sheetSweepAge_ = SheetSweep::kMinimumAge;
};
