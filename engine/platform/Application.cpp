#include "engine/platform/Application.h"

#include "common/DataFolder.h"
#include "common/Log.h"
#include "common/PackageFolder.h"
#include "common/Profiles.h"
#include "common/RestoreJournal.h"
#include "common/RestoreTransaction.h"
#include "engine/headless/ScriptRunner.h"
#include "engine/platform/AlreadyOpenNotice.h"
#include "engine/platform/FullScreen.h"
#include "engine/platform/GLView.h"
#include "engine/platform/InterruptSignals.h"
#include "engine/platform/NullAudioBackend.h"
#include "engine/platform/SdlMixerAudioBackend.h"
#include "engine/platform/WindowGeometry.h"
#include "engine/platform/WindowLoop.h"
#include "engine/platform/WindowTitle.h"
#include "engine/render/FontResolver.h"
#include "engine/scene/Director.h"
#include "engine/services/Audio.h"
#include "engine/services/BackgroundWork.h"
#include "engine/services/Browser.h"
#include "engine/services/Files.h"
#include "engine/services/Settings.h"

#include <SDL.h>
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>

namespace engine {

namespace {

Application* g_running = nullptr;

constexpr int kWindowWidth = 1000;
constexpr int kWindowHeight = 600;
constexpr int kHeadlessWidth = 800;
constexpr int kHeadlessHeight = 480;
// Where the window was and how large, kept across starts.
constexpr const char* kWindowXKey = "window_x";
constexpr const char* kWindowYKey = "window_y";
constexpr const char* kWindowWidthKey = "window_width";
constexpr const char* kWindowHeightKey = "window_height";
constexpr int kLargestWindowSide = 16384;
constexpr int kFarestWindowCorner = 1 << 20;
// Far above any script a person or a test writes; stops /dev/zero-like input early.
constexpr size_t kMaxScriptBytes = size_t{4} << 20;

// Reads all of `in` into `text`; false once it holds more than `maxBytes`.
bool readLimited(std::istream& in, size_t maxBytes, std::string& text) {
    char buffer[65536];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, static_cast<size_t>(in.gcount()));
        if (text.size() > maxBytes) return false;
    }
    return true;
}

} // namespace

Application::Application() {
    g_running = this;
}

Application::~Application() {
    if (g_running == this) g_running = nullptr;
}

Application* Application::getInstance() {
    return g_running;
}

void Application::applicationDidEnterBackground() {
    Director::instance().stopAnimation();
}

void Application::applicationWillEnterForeground() {
    Director::instance().startAnimation();
}

void Application::setBuiltInTour(std::string script) {
    builtInTour_ = std::move(script);
}

int Application::run(int argc, char** argv) {
    std::vector<std::string> args(argv, argv + argc);
    const std::string program = args.empty() ? "quillora" : std::filesystem::path(args[0]).filename().string();
    std::string error;
    auto parsed = CommandLineOptions::parse(args, error);
    if (!parsed) {
        common::logError(program) << error;
        std::cerr << CommandLineOptions::usage(program);
        return kExitUsage;
    }
    options_ = *parsed;
    if (options_.help) {
        std::cout << CommandLineOptions::usage(program);
        return 0;
    }
    if (options_.version) {
        std::cout << "quillora " << QUILLORA_VERSION << "\n";
        return 0;
    }
    if (!options_.headless && (!options_.scriptPath.empty() || !options_.shotsDir.empty())) {
        common::logError(program) << "--script and --shots need --headless";
        return kExitUsage;
    }
    // A broken script is refused before anything of the program runs or is written.
    std::optional<ParsedScript> script;
    if (options_.headless) {
        int status = 0;
        script = loadScript(status);
        if (!script) return status;
    }
    bool alreadyOpen = false;
    if (!setUpDirectories(args.empty() ? std::string() : args[0], program, alreadyOpen)) return kExitStartupFailed;
    if (alreadyOpen) return tellAlreadyOpen(program);
    return start(script);
}

std::string Application::packageProblem(const std::string& dir) {
    std::error_code ec;
    const auto status = std::filesystem::status(dir, ec);
    if (!std::filesystem::exists(status)) return "does not exist";
    if (!std::filesystem::is_directory(status)) return "is not a folder";
    std::filesystem::directory_iterator entries(dir, ec);
    if (ec) return "cannot be read: " + ec.message();
    if (entries == std::filesystem::directory_iterator()) return "is empty";
    return {};
}

bool Application::setUpDirectories(const std::string& programPath, const std::string& program, bool& alreadyOpen) {
    Files& files = Files::instance();
    // Without content every scene would start blank; that is no run at all.
    const std::string package =
        options_.packageDir.empty()
            ? common::PackageFolder::besideProgram(common::PackageFolder::programFolder(programPath))
            : options_.packageDir;
    if (const std::string problem = packageProblem(package); !problem.empty()) {
        common::logError(program) << "the package folder " << package << " " << problem;
        if (options_.packageDir.empty()) common::logError(program) << "give the package content with --package DIR";
        return false;
    }
    files.setPackageDirectory(package);
    files.setWritablePath(options_.dataDir.empty() ? common::DataFolder::defaultPath() : options_.dataDir);
    // Two copies on one folder would write the same settings and records:
    // the second one leaves everything to the first.
    dataFolderLock_.release(); // a second run of this object takes it afresh
    dataFolderLock_ = common::DataFolderLock::tryLock(files.getWritablePath());
    if (dataFolderLock_.outcome() == common::DataFolderLock::Outcome::HeldElsewhere) {
        alreadyOpen = true;
        return true;
    }
    if (!dataFolderLock_.held()) common::logWarning(program) << dataFolderLock_.error() << "; running without the lock";
    // Before anything of this run reads the folder: the settings and the
    // records are those from before a restore cut short, or those it brought.
    if (!recoverInterruptedRestore(program)) return false;
    // Before anything of this run writes: what is there was cut off by a crash.
    files.removeStaleTemporaries();
    Settings::instance().load(files.getWritablePath());
    return true;
}

bool Application::recoverInterruptedRestore(const std::string& program) const {
    // The top folder (the first child's records); another child's folder is
    // seen to when the child is entered (app/ProfileSession), so that one
    // child's damaged journal does not keep the others out.
    std::string report;
    const auto recovery = common::RestoreTransaction::recover(Files::instance().getWritablePath(), report);
    if (common::RestoreTransaction::mayOpen(recovery)) {
        if (!report.empty()) common::logWarning(program) << report;
        return true;
    }
    common::logError(program) << report << "; not starting, so that nothing of either is lost";
    if (options_.headless) return false;
    const std::string name = WindowTitle::current();
    const std::string text = name == "Quillora"
                                 ? "Quillora cannot open its records: a restore was cut short. Ask a parent."
                                 : "上次恢复备份没有做完，现在打不开记录。请告诉家长。";
    std::string error;
    if (!AlreadyOpenNotice::show(name, text, error))
        common::logWarning(program) << "cannot show why it does not start: " << error;
    return false;
}

bool Application::restoreUnderWay() {
    const std::string top = Files::instance().getWritablePath();
    if (common::RestoreJournal::presentIn(top)) return true;
    std::string error;
    const auto profiles = common::Profiles::open(top, error, common::Profiles::Access::ReadOnly);
    if (!profiles) return false;
    for (const common::Profiles::Profile& child : profiles->all())
        if (common::RestoreJournal::presentIn(profiles->folderOf(child))) return true;
    return false;
}

int Application::tellAlreadyOpen(const std::string& program) const {
    const std::string name = WindowTitle::current();
    // The folder's holder may be a restore rather than another window.
    const bool restoring = restoreUnderWay();
    if (restoring) {
        common::logInfo(program) << "a backup is being restored into " << Files::instance().getWritablePath()
                                 << "; this start changes nothing, try again when it has ended";
    } else {
        common::logInfo(program) << name << " is already open on " << Files::instance().getWritablePath()
                                 << "; this start changes nothing";
    }
    if (options_.headless) return 0;
    const std::string text = restoring ? (name == "Quillora" ? "A backup is being restored. Try again in a minute."
                                                             : "正在恢复备份，请过一会儿再打开。")
                             : name == "Quillora" ? "Quillora is already open. Look for its window."
                                                  : name + "已经打开了，请找到它的窗口。";
    std::string error;
    if (!AlreadyOpenNotice::show(name, text, error))
        common::logWarning(program) << "cannot show that it is already open: " << error;
    return 0;
}

std::optional<ParsedScript> Application::loadScript(int& status) const {
    std::string text;
    std::string source = options_.scriptPath;
    std::string error;
    if (source.empty()) {
        text = builtInTour_;
        source = "built-in tour";
    } else if (source == "-") {
        source = "standard input";
        if (!readLimited(std::cin, kMaxScriptBytes, text)) error = "too large for a script";
    } else if (auto data = Files::readRegularFile(source, kMaxScriptBytes, error)) {
        text.assign(data->begin(), data->end());
    }
    if (!error.empty()) {
        common::logError("quillora") << source << ": cannot read the script: " << error;
        status = kExitUsage;
        return std::nullopt;
    }
    ParsedScript script = ScriptParser::parse(text);
    if (script.error) {
        common::logError("quillora") << source << ": line " << script.error->line << ": " << script.error->message;
        status = kExitUsage;
        return std::nullopt;
    }
    return script;
}

int Application::start(const std::optional<ParsedScript>& script) {
    std::optional<InterruptSignals> stopSignals;
    if (options_.headless) {
        // Headless runs never need a display or a sound card.
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        // SDL would turn SIGTERM and SIGINT into a quit event that no headless
        // loop reads; the script runner polls our own flag instead.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        stopSignals.emplace();
    } else {
        // A Wayland compositor finds the menu entry (and its icon) by this
        // name; under X11 the program's file name does the same.
        ::setenv("SDL_VIDEO_WAYLAND_WMCLASS", "org.quillora.Quillora", 0);
    }
    FontResolver::instance().prewarm();
    SdlSession sdl;
    if (!sdl.init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER)) {
        common::logError("quillora") << "cannot initialise SDL: " << SDL_GetError();
        return kExitStartupFailed;
    }
    Browser::instance().setRecordOnly(options_.headless);
    if (options_.headless) {
        Audio::instance().setBackend(std::make_unique<NullAudioBackend>());
    } else {
        Audio::instance().setBackend(SdlMixerAudioBackend::open());
    }
    initGLContextAttrs();
    int width = options_.width > 0 ? options_.width : (options_.headless ? kHeadlessWidth : kWindowWidth);
    int height = options_.height > 0 ? options_.height : (options_.headless ? kHeadlessHeight : kWindowHeight);
    bool created = options_.headless ? createHeadlessRenderer(width, height) : createWindow(width, height);
    int status = kExitStartupFailed;
    if (created && applicationDidFinishLaunching()) {
        status = options_.headless ? runScript(*script) : WindowLoop(*this).run();
        if (!options_.headless) rememberWindowPlace();
    } else if (created) {
        common::logError("quillora") << "the application did not finish launching";
    }
    Director::instance().reset();
    // Worker threads (the dictionary copy) finish their files before the process ends.
    BackgroundWork::instance().joinAll();
    Director::instance().setRenderer(nullptr, Director::instance().getWinSize());
    Audio::instance().shutdown();
    renderer_.reset();
    window_.reset();
    surface_.reset();
    return status;
}

bool Application::createHeadlessRenderer(int width, int height) {
    surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface_) {
        common::logError("quillora") << "cannot create the off-screen surface: " << SDL_GetError();
        return false;
    }
    renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
    if (!renderer_) {
        common::logError("quillora") << "cannot create the software renderer: " << SDL_GetError();
        return false;
    }
    SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_BLEND);
    Director::instance().setRenderer(renderer_.get(), Size(static_cast<float>(width), static_cast<float>(height)));
    return true;
}

namespace {

// True when the point lies on one of the screens, so a window placed there
// can be seen and moved.
bool onSomeScreen(int x, int y) {
    for (int display = 0; display < SDL_GetNumVideoDisplays(); ++display) {
        SDL_Rect bounds;
        if (SDL_GetDisplayUsableBounds(display, &bounds) != 0) continue;
        SDL_Point point{x, y};
        if (SDL_PointInRect(&point, &bounds)) return true;
    }
    return false;
}

} // namespace

bool Application::createWindow(int width, int height) {
    GLView::applyToSdl();
    int x = SDL_WINDOWPOS_CENTERED;
    int y = SDL_WINDOWPOS_CENTERED;
    const Settings& settings = Settings::instance();
    if (options_.width == 0) {
        // The size and place the user left the window in, while it is still on a screen.
        width = std::clamp(settings.getIntegerForKey(kWindowWidthKey, width), 1, kLargestWindowSide);
        height = std::clamp(settings.getIntegerForKey(kWindowHeightKey, height), 1, kLargestWindowSide);
        const int savedX = settings.getIntegerForKey(kWindowXKey, INT_MIN);
        const int savedY = settings.getIntegerForKey(kWindowYKey, INT_MIN);
        // A corner a little inside the window must be on a screen.
        if (std::abs(savedX) < kFarestWindowCorner && std::abs(savedY) < kFarestWindowCorner &&
            onSomeScreen(savedX + 40, savedY + 40)) {
            x = savedX;
            y = savedY;
        }
        SDL_Rect usable;
        if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
            const PixelSize fitted = WindowGeometry::fitOnScreen({width, height}, {usable.w, usable.h});
            width = fitted.width;
            height = fitted.height;
        }
    }
    // A full-screen start opens the window hidden at its own place (where F11
    // brings it back to) and covers the display only once the renderer is
    // there: making an accelerated renderer may make the window anew, where
    // SDL last saw it, undoing the move.
    const Uint32 flags =
        (options_.fullscreen ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN) | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    window_.reset(SDL_CreateWindow(WindowTitle::current().c_str(), x, y, width, height, flags));
    if (!window_) {
        common::logError("quillora") << "cannot open the window: " << SDL_GetError();
        return false;
    }
    // No vsync: the frame limiter paces frames at the animation interval.
    renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_ACCELERATED));
    if (!renderer_) {
        common::logWarning("quillora") << "no accelerated renderer (" << SDL_GetError() << "), drawing in software";
        renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
    }
    if (!renderer_) {
        common::logError("quillora") << "cannot create a renderer: " << SDL_GetError();
        return false;
    }
    SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_BLEND);
    if (options_.fullscreen) {
        fullScreen_.enter(window_.get());
        SDL_ShowWindow(window_.get());
        SDL_GetWindowSize(window_.get(), &width, &height);
    }
    // The scenes lay out once on the 5:3 picture at the drawable's full
    // resolution (sharp on a high-density screen); SDL keeps that picture's
    // shape, centred between bars, whatever the window becomes, and hands
    // pointer positions over in the picture's pixels.
    PixelSize output{width, height};
    SDL_GetRendererOutputSize(renderer_.get(), &output.width, &output.height);
    const PixelSize picture = WindowGeometry::picture(output);
    if (SDL_RenderSetLogicalSize(renderer_.get(), picture.width, picture.height) != 0) {
        common::logWarning("quillora") << "cannot keep the picture's shape: " << SDL_GetError();
    }
    Director::instance().setRenderer(renderer_.get(),
                                     Size(static_cast<float>(picture.width), static_cast<float>(picture.height)));
    return true;
}

void Application::rememberWindowPlace() const {
    if (!window_ || (SDL_GetWindowFlags(window_.get()) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MINIMIZED)) != 0) return;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    SDL_GetWindowPosition(window_.get(), &x, &y);
    SDL_GetWindowSize(window_.get(), &width, &height);
    Settings::Batch batch(Settings::instance());
    Settings::instance().setIntegerForKey(kWindowXKey, x);
    Settings::instance().setIntegerForKey(kWindowYKey, y);
    Settings::instance().setIntegerForKey(kWindowWidthKey, width);
    Settings::instance().setIntegerForKey(kWindowHeightKey, height);
}

void Application::toggleFullScreen() {
    fullScreen_.toggle(window_.get());
}

int Application::runScript(const ParsedScript& script) {
    // A relative shots folder means the caller's working directory, like every
    // other path on the command line; left relative, the file layer would put
    // the screenshots inside the writable directory instead.
    std::error_code ec;
    std::filesystem::path shotsPath = options_.shotsDir.empty() ? "shots" : options_.shotsDir;
    std::string shots = std::filesystem::absolute(shotsPath, ec).string();
    if (ec) shots = shotsPath.string();
    ScriptRunner::Lifecycle lifecycle{[this] { enterBackground(); }, [this] { enterForeground(); }};
    ScriptRunner runner(renderer_.get(), shots, lifecycle, std::cout, std::cerr);
    const int status = runner.run(script.commands);
    // The tour is what `make run` shows without a display: say what it left
    // behind, in the folder's name as the caller gave it.
    if (options_.scriptPath.empty() && status == ScriptRunner::kExitOk) {
        std::string folder = shotsPath.string();
        if (folder.back() != '/') folder += '/';
        std::cout << runner.shotsWritten() << (runner.shotsWritten() == 1 ? " screenshot" : " screenshots")
                  << " written to " << folder << std::endl;
    }
    return status;
}

void Application::enterBackground() {
    if (inBackground_) return;
    inBackground_ = true;
    applicationDidEnterBackground();
}

void Application::enterForeground() {
    if (!inBackground_) return;
    inBackground_ = false;
    applicationWillEnterForeground();
}

} // namespace engine
