/*
 * Gives a new layer the window size that Director reports when init() runs.
 */
#include "engine/ui/Layer.h"

#include "engine/scene/Director.h"

namespace engine {

std::shared_ptr<Layer> Layer::create() {
    return initOrNull(std::make_shared<Layer>());
}

bool Layer::init() {
    setContentSize(Director::instance().getWinSize());
    return true;
}

} // namespace engine
