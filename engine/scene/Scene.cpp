/*
 * Builds an empty scene whose init takes its content size from the director's window size.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/Director.h"

namespace engine {

std::shared_ptr<Scene> Scene::create() {
    return initOrNull(std::make_shared<Scene>());
}

bool Scene::init() {
    setContentSize(Director::instance().getWinSize());
    return true;
}

} // namespace engine
