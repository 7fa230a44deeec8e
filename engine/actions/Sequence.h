#pragma once
// Runs actions one after another; time left over when one finishes carries
// into the next, so instant actions fire in the frame their turn comes.

#include "engine/actions/ActionInterval.h"

#include <vector>

namespace engine {

class Sequence : public ActionInterval {
public:
    /// The actions one after the other (null entries are skipped).
    static std::shared_ptr<Sequence> create(std::vector<std::shared_ptr<FiniteTimeAction>> actions);
    template <class... A>
    static std::shared_ptr<Sequence> create(std::shared_ptr<A>... actions) {
        return create(std::vector<std::shared_ptr<FiniteTimeAction>>{actions...});
    }

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override;
    void update(float t) override;
    std::shared_ptr<FiniteTimeAction> reverse() const override;

private:
    explicit Sequence(std::vector<std::shared_ptr<FiniteTimeAction>> actions, float duration);
    void advance();

    std::vector<std::shared_ptr<FiniteTimeAction>> actions_;
    size_t current_ = 0;
    bool currentStarted_ = false;
};

} // namespace engine
