#include "app/AppDelegate.h"

#include "engine/Configuration.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/GLView.h"

#include <utility>

using namespace engine;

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
    director.setAnimationInterval(1.0 / 40);
    director.runWithScene(firstScene_());
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    Director::instance().stopAnimation();
}

void AppDelegate::applicationWillEnterForeground() {
    Director::instance().startAnimation();
}

const char* AppDelegate::builtInTour() {
    // Works on a fresh data directory and on one where consent was given: the
    // consent button opens the first dialog, and is ignored while it is open.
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
print scene
shot 06-module-list
)";
}
