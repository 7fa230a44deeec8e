// Desktop entry: creates the one application object, names the first scene
// (the loading scene) and runs it.
#include "app/AppDelegate.h"
#include "scenes/entry/LoadingSence.h"

#include <memory>

namespace {
// The application object lives until the process ends.
std::unique_ptr<AppDelegate> application;
} // namespace

int main(int argc, char** argv) {
    application = std::make_unique<AppDelegate>(&LoadingSence::createScene);
    return application->run(argc, argv);
}
