/*
 * Creates the shared work counter on first use, thread-safely.
 */
#include "engine/BackgroundWork.h"

namespace engine {

BackgroundWork& BackgroundWork::instance() {
    static BackgroundWork work;
    return work;
}

} // namespace engine
