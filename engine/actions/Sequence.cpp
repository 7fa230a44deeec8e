/*
 * Plays a list of actions in order by walking an index through it: step starts the current action,
 * feeds it time, and on completion stops it and moves on within the same call. startWithTarget
 * rewinds the index, and the started flag makes each start pair with one stop, even when the
 * sequence is cut short.
 */
#include "engine/actions/Sequence.h"

#include <algorithm>

namespace engine {

std::shared_ptr<Sequence> Sequence::create(std::vector<std::shared_ptr<FiniteTimeAction>> actions) {
    // Null entries must go first, since the sum below and step dereference each entry.
    std::erase(actions, nullptr);
    float duration = 0;
    for (const auto& a : actions) duration += a->getDuration();
    return std::shared_ptr<Sequence>(new Sequence(std::move(actions), duration));
}

Sequence::Sequence(std::vector<std::shared_ptr<FiniteTimeAction>> actions, float duration)
    : ActionInterval(duration), actions_(std::move(actions)) {}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::stop() {
    if (current_ < actions_.size() && currentStarted_) actions_[current_]->stop();
    currentStarted_ = false;
}

void Sequence::step(float dt) {
    elapsed_ += dt;
    double remaining = dt;
    while (current_ < actions_.size()) {
        FiniteTimeAction& action = *actions_[current_];
        if (!currentStarted_) {
            action.startWithTarget(target_);
            currentStarted_ = true;
        }
        action.step(static_cast<float>(remaining));
        if (!action.isDone()) break;
        // Whatever the finished action did not use belongs to the next one,
        // so an instant action after a delay fires in the same frame.
        remaining = std::max(0.0, action.getElapsed() - action.getDuration());
        action.stop();
        ++current_;
        currentStarted_ = false;
    }
}

bool Sequence::isDone() const {
    // Completion follows the index, not elapsed time, so an empty sequence is done at once.
    return current_ >= actions_.size();
}

void Sequence::update(float t) {
    const double target = static_cast<double>(t) * duration_;
    // Turns a fraction into a forward step: with duration 2, elapsed 0.6 and t 0.5, it steps 0.4.
    // An earlier t does nothing.
    if (target > elapsed_) step(static_cast<float>(target - elapsed_));
}

std::shared_ptr<FiniteTimeAction> Sequence::reverse() const {
    std::vector<std::shared_ptr<FiniteTimeAction>> reversed;
    for (auto it = actions_.rbegin(); it != actions_.rend(); ++it) {
        auto r = (*it)->reverse();
        // One irreversible action fails the whole reversal; create would otherwise drop the null
        // silently.
        if (!r) return nullptr;
        reversed.push_back(std::move(r));
    }
    return create(std::move(reversed));
}

} // namespace engine
