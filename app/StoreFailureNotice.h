#pragma once
// A setting, a favourite or a search-history entry that could not be stored (a full or read-only
// disk, a busy or damaged database) is said once, in words and a picture, on
// the screen the child is looking at: at the first failure of its kind, and
// again only after a store of that kind succeeded in between. So a full disk
// raises one notice, not one on every frame or every tap, and a trouble that
// comes back is said again. A notice raised while one screen replaces
// another is carried over to the new one.

#include <cstddef>

class SenceBase;

class StoreFailureNotice {
public:
    /// Where a notice that something was not stored shows (showNotice's py,
    /// in percent) and how long: long enough for a parent to be fetched to
    /// read it. The pad's own notice of a
    /// sheet not saved uses them too.
    static constexpr float kNoticeY = 78;
    static constexpr float kNoticeSeconds = 6;

    /// What could not be stored.
    enum class What { Setting, Favourite, SearchHistory, SearchDeletion };

    /// A store of `what` failed: the notice, unless it was said since the
    /// last success.
    static void failed(What what);
    /// A store of `what` succeeded: its next failure is said again.
    static void stored(What what);

    /// `screen` is shown now (on entering): it takes the notices, and one
    /// raised before any screen could show it appears there.
    static void attach(SenceBase& screen);
    /// `screen` goes (on exiting, or destroyed without that); a notice still
    /// showing on it moves to the screen shown now. Nothing for a screen that
    /// is not attached.
    static void detach(SenceBase& screen);

    /// Forgets what was said and every screen (for tests).
    static void reset();

private:
    static void show(SenceBase& screen, size_t kind);
    static bool showing(const SenceBase& screen, size_t kind);
};
