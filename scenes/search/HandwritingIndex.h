#pragma once
// The recogniser over the package's stroke data, for every writing panel of
// the run. Building its index reads every character's medians (well over a
// frame's time), so it is built once, on a worker, the first time a search
// screen asks for it, and then shared read-only. Its state is only read and
// changed on the main thread.

#include <functional>
#include <memory>
#include <unordered_set>

namespace strokes {
class CharacterRecogniser;
}

class HandwritingIndex {
public:
    enum class State {
        /// The package has no stroke data: writing cannot find characters.
        Unavailable,
        /// Not asked for yet, or being built.
        Building,
        Ready,
        /// The stroke data could not be read (reported on stderr).
        Failed,
    };

    /// Starts building the index unless it is built, being built, or the
    /// package has no stroke data.
    static void prepare();
    /// Where the index stands.
    static State state();
    /// The index once ready, else null.
    static std::shared_ptr<const strokes::CharacterRecogniser> recogniser();
    /// The characters of the catalogue and the common ones (the package's
    /// preferred list); empty until the index is ready.
    static const std::unordered_set<char32_t>& everyday();
    /// Runs `done` on the main thread once the index is no longer being built
    /// (at once when it is not), unless `owner` is gone by then.
    static void whenSettled(const std::weak_ptr<void>& owner, std::function<void()> done);
};
