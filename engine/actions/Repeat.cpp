/*
 * Restarts an inner action until it has finished times_ times, passing the time each run overshot
 * on to the next so the total stays on schedule. step() does the work; update() turns progress
 * into the seconds still missing and calls it.
 */
#include "engine/actions/Repeat.h"

#include <algorithm>

namespace engine {

std::shared_ptr<Repeat> Repeat::create(std::shared_ptr<FiniteTimeAction> action, unsigned times) {
    if (!action) return nullptr;
    return std::shared_ptr<Repeat>(new Repeat(std::move(action), times));
}

Repeat::Repeat(std::shared_ptr<FiniteTimeAction> action, unsigned times)
    : ActionInterval(action->getDuration() * static_cast<float>(times)), inner_(std::move(action)), times_(times) {}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    if (times_ > 0) inner_->startWithTarget(target);
}

void Repeat::stop() {
    // Finished runs were already stopped in step(), so only a run still open needs it.
    if (completed_ < times_) inner_->stop();
}

void Repeat::step(float dt) {
    elapsed_ += dt;
    double remaining = dt;
    while (completed_ < times_) {
        inner_->step(static_cast<float>(remaining));
        if (!inner_->isDone()) break;
        // A 0.5 s run with 0.6 s elapsed leaves 0.1 s for the next. Inner actions of zero length
        // get through all their remaining runs in this one step.
        remaining = std::max(0.0, inner_->getElapsed() - inner_->getDuration());
        inner_->stop();
        if (++completed_ < times_) inner_->startWithTarget(target_);
    }
}

bool Repeat::isDone() const {
    return completed_ >= times_;
}

void Repeat::update(float t) {
    const double target = static_cast<double>(t) * duration_;
    // Progress at or behind the time already elapsed is ignored; the inner action is not rewound.
    if (target > elapsed_) step(static_cast<float>(target - elapsed_));
}

} // namespace engine
