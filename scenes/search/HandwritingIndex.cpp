/*
 * Builds the handwriting recogniser once per run on a worker and shares it with whoever asks.
 * prepare starts the work, the worker reads the files, and settle, queued onto the main thread,
 * publishes the result and wakes the waiters. Because the shared state is touched only on the main
 * thread, it needs no lock.
 */
#include "scenes/search/HandwritingIndex.h"

#include "common/Log.h"
#include "common/Utf8.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "engine/services/BackgroundWork.h"
#include "engine/services/Files.h"
#include "strokes/CharacterRecogniser.h"
#include "strokes/MedianFile.h"

#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using Everyday = std::unordered_set<char32_t>;

// The weak owner lets a panel close while it waits; its callback is then dropped.
struct Waiter {
    std::weak_ptr<void> owner;
    std::function<void()> done;
};

// The one index of the run, with the panels waiting for it; main thread only.
struct Shared {
    // Never reset, so a failed build is not tried again during the run.
    bool started = false;
    bool failed = false;
    std::shared_ptr<const strokes::CharacterRecogniser> recogniser;
    // Starts as an empty set, not null, so everyday() can dereference it at any time.
    std::shared_ptr<const Everyday> everyday = std::make_shared<const Everyday>();
    std::vector<Waiter> waiters;
};

Shared& shared() {
    static Shared instance;
    return instance;
}

// The preferred list the recogniser breaks ties with: one character a line.
// Without it nothing is everyday, and the ranking stands as it is.
std::shared_ptr<const Everyday> readEveryday(const std::string& packageDir) {
    auto characters = std::make_shared<Everyday>();
    std::ifstream list(packageDir + "/" + strokes::CharacterRecogniser::kPreferredPath);
    std::u32string codePoints;
    for (std::string line; std::getline(list, line);) {
        // A line that does not decode, or holds anything but exactly one code point, is skipped.
        if (common::Utf8::decode(line, codePoints) && codePoints.size() == 1) characters->insert(codePoints[0]);
    }
    return characters;
}

// A null `built` means failure; a null `everyday` leaves the empty set in place.
void settle(std::shared_ptr<const strokes::CharacterRecogniser> built, std::shared_ptr<const Everyday> everyday) {
    Shared& state = shared();
    state.recogniser = std::move(built);
    if (everyday) state.everyday = std::move(everyday);
    state.failed = !state.recogniser;
    // The result is stored and the list emptied before any callback runs, so a callback that asks
    // for the state already sees Ready or Failed.
    std::vector<Waiter> waiters = std::move(state.waiters);
    state.waiters.clear();
    for (Waiter& waiter : waiters) {
        if (!waiter.owner.expired()) waiter.done();
    }
}

bool packageHasStrokes() {
    return engine::Files::instance().isFileExist(strokes::MedianFile::kPackagePath);
}

} // namespace

void HandwritingIndex::prepare() {
    Shared& state = shared();
    if (state.started || !packageHasStrokes()) return;
    state.started = true;
    // The recogniser joins its files to the folder with a '/' of its own.
    std::string packageDir = engine::Files::instance().packageDirectory();
    // "pkg/" becomes "pkg", while a lone "/" stays, as it would otherwise turn into an empty path.
    if (packageDir.size() > 1 && packageDir.back() == '/') packageDir.pop_back();
    // Fetched here on the main thread, so the worker never has to call the Director.
    engine::Scheduler* scheduler = engine::Director::instance().getScheduler();
    const bool running = engine::BackgroundWork::instance().run([packageDir, scheduler] {
        std::string error;
        std::optional<strokes::CharacterRecogniser> built =
            strokes::CharacterRecogniser::openPackage(packageDir, error);
        std::shared_ptr<const strokes::CharacterRecogniser> index;
        std::shared_ptr<const Everyday> everyday;
        if (built) {
            index = std::make_shared<const strokes::CharacterRecogniser>(std::move(*built));
            everyday = readEveryday(packageDir);
        } else {
            common::logWarning("handwriting search") << error;
        }
        // Handed over while this worker still counts as pending work, so a
        // headless run that settles sees the index in place.
        scheduler->performFunctionInMainThread([index, everyday] { settle(index, everyday); });
    });
    // When the work cannot be started, settling at once gives Failed; otherwise the state would
    // stay Building and the waiters would never be called.
    if (!running) settle(nullptr, nullptr);
}

HandwritingIndex::State HandwritingIndex::state() {
    const Shared& current = shared();
    if (current.recogniser) return State::Ready;
    if (current.failed) return State::Failed;
    if (!current.started && !packageHasStrokes()) return State::Unavailable;
    return State::Building;
}

std::shared_ptr<const strokes::CharacterRecogniser> HandwritingIndex::recogniser() {
    return shared().recogniser;
}

const std::unordered_set<char32_t>& HandwritingIndex::everyday() {
    // settle may replace this set, so fetch it again once the index is ready instead of keeping an
    // earlier reference.
    return *shared().everyday;
}

void HandwritingIndex::whenSettled(const std::weak_ptr<void>& owner, std::function<void()> done) {
    // Comes before the state check, since Building also covers an index nobody has asked for yet,
    // and a waiter on that would wait for nothing.
    prepare();
    if (state() != State::Building) {
        done();
        return;
    }
    shared().waiters.push_back({owner, std::move(done)});
}
