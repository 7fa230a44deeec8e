/*
 * Builds an interval action whose only effect is to let time pass.
 */
#include "engine/actions/DelayTime.h"

namespace engine {

std::shared_ptr<DelayTime> DelayTime::create(float duration) {
    return std::shared_ptr<DelayTime>(new DelayTime(duration));
}

} // namespace engine
