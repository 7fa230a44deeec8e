#pragma once
// The program's frame: command line, directories, settings, audio, the window
// (or the headless software renderer), the lifecycle notifications and the
// frame loop (real 40 fps loop, or a script in virtual time when headless).
// The program subclasses it and runs its first scene from
// applicationDidFinishLaunching().

#include "engine/headless/ScriptParser.h"
#include "engine/platform/CommandLineOptions.h"
#include "engine/platform/FullScreen.h"
#include "engine/platform/SdlHandles.h"
#include "engine/render/Texture.h"

#include "common/DataFolderLock.h"

#include <optional>
#include <string>

namespace engine {

class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    /// The application object being run, or null.
    static Application* getInstance();

    /// Asks for rendering-context attributes (GLView::setGLContextAttrs) before the window exists.
    virtual void initGLContextAttrs() {}
    /// The window and renderer exist: build and run the first scene. False ends the run with status 1.
    virtual bool applicationDidFinishLaunching() = 0;
    /// The window was minimised; the default stops the frame loop.
    virtual void applicationDidEnterBackground();
    /// The window was restored; the default restarts the frame loop.
    virtual void applicationWillEnterForeground();

    /// Runs the program: returns the process exit status (0 done, 1 start-up
    /// failure, 2 bad command line or script, 3 failed script expectation,
    /// 128 + signal for a headless run stopped by SIGTERM or SIGINT).
    int run(int argc, char** argv);
    /// The script a headless run plays when no --script is given.
    void setBuiltInTour(std::string script);
    /// True when running without a display.
    bool isHeadless() const { return options_.headless; }
    /// The parsed command line (valid once run() has started).
    const CommandLineOptions& getOptions() const { return options_; }

    static constexpr int kExitStartupFailed = 1;
    static constexpr int kExitUsage = 2;

private:
    int start(const std::optional<ParsedScript>& script);
    std::optional<ParsedScript> loadScript(int& status) const;
    /// Sets the package and writable directories, locks the writable one and
    /// loads the settings; false (reported) when the package folder is
    /// missing, not a folder or empty. When another program holds the data
    /// folder, sets `alreadyOpen` and reads or writes nothing of it.
    bool setUpDirectories(const std::string& programPath, const std::string& program, bool& alreadyOpen);
    /// Finishes or takes back a restore of the data folder that was cut
    /// short; false (reported, in a window too) when its journal cannot be
    /// read or a step fails, so that no part of this run touches a half-restored folder.
    bool recoverInterruptedRestore(const std::string& program) const;
    /// Whether a restore's journal is in the data folder or a child's folder:
    /// then the folder's lock is the restore's.
    static bool restoreUnderWay();
    /// Tells the user that the program already runs on this data folder, or
    /// that a restore does (a message box in a window, a line on standard
    /// error headless); status 0.
    int tellAlreadyOpen(const std::string& program) const;
    /// Why `dir` cannot serve as the package folder, or empty when it can.
    static std::string packageProblem(const std::string& dir);
    bool createHeadlessRenderer(int width, int height);
    bool createWindow(int width, int height);
    int runScript(const ParsedScript& script);
    /// Keeps the window's size and position in the settings (not a full-screen one).
    void rememberWindowPlace() const;
    /// F11: full screen on the window's monitor, or back to the window.
    void toggleFullScreen();
    void enterBackground();
    void enterForeground();

    friend class WindowLoop;

    CommandLineOptions options_;
    std::string builtInTour_;
    common::DataFolderLock dataFolderLock_;
    bool inBackground_ = false;
    SurfacePtr surface_;
    SdlWindowPtr window_;
    SdlRendererPtr renderer_;
    FullScreen fullScreen_;
};

} // namespace engine
