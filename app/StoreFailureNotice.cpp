/*
 * Keeps, for each kind of failure, whether it was already said and whether it still waits for a
 * screen, beside the list of attached screens. A failure goes to the last attached screen, or
 * waits for the next attach when there is none. The shared state has no lock, so the calls belong
 * on one thread.
 */
#include "app/StoreFailureNotice.h"

#include "app/SenceBase.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

// The texts, pictures and place of each kind of notice.
struct NoticeLook {
    const char* textKey;
    const char* picture;
};

// Indexed by the value of What, so the order must match the enum: SearchHistory is 2 and picks
// search_not_saved. The arrays in State take their size from this table.
constexpr std::array<NoticeLook, 4> kLooks{{
    {"setting_not_saved", "notice_setting_not_saved.png"},
    {"favourite_not_saved", "notice_favourite_not_saved.png"},
    {"search_not_saved", "notice_search_not_saved.png"},
    {"search_not_deleted", "notice_search_not_deleted.png"},
}};

struct State {
    std::array<bool, kLooks.size()> said{};
    std::array<bool, kLooks.size()> pending{};
    // In the order they entered; the last one is the screen shown now.
    std::vector<SenceBase*> screens;
};

State& state() {
    static State s;
    return s;
}

size_t index(StoreFailureNotice::What what) {
    return static_cast<size_t>(what);
}

} // namespace

void StoreFailureNotice::show(SenceBase& screen, size_t kind) {
    const NoticeLook& look = kLooks[kind];
    screen.showNotice(SenceBase::text(look.textKey), StoreFailureNotice::kNoticeY, StoreFailureNotice::kNoticeSeconds,
                      look.picture);
}

bool StoreFailureNotice::showing(const SenceBase& screen, size_t kind) {
    return screen.showsNoticePicture(kLooks[kind].picture);
}

void StoreFailureNotice::failed(What what) {
    State& s = state();
    const size_t kind = index(what);
    if (s.said[kind]) return;
    // Set even when no screen is attached, so repeats before the next attach raise nothing more.
    s.said[kind] = true;
    if (s.screens.empty()) {
        s.pending[kind] = true;
        return;
    }
    show(*s.screens.back(), kind);
}

void StoreFailureNotice::stored(What what) {
    State& s = state();
    s.said[index(what)] = false;
    // Drops a notice still waiting for a screen; one already showing is left alone.
    s.pending[index(what)] = false;
}

void StoreFailureNotice::attach(SenceBase& screen) {
    State& s = state();
    s.screens.push_back(&screen);
    for (size_t kind = 0; kind < kLooks.size(); ++kind) {
        if (!s.pending[kind]) continue;
        s.pending[kind] = false;
        show(screen, kind);
    }
}

void StoreFailureNotice::detach(SenceBase& screen) {
    State& s = state();
    const auto found = std::find(s.screens.begin(), s.screens.end(), &screen);
    if (found == s.screens.end()) return;
    // Erased first, so that back() below is a remaining screen: with A then B attached, detaching
    // A moves its notice to B. With A alone, the notice waits for the next attach.
    s.screens.erase(found);
    for (size_t kind = 0; kind < kLooks.size(); ++kind) {
        if (!showing(screen, kind)) continue;
        if (s.screens.empty()) {
            s.pending[kind] = true;
        } else {
            show(*s.screens.back(), kind);
        }
    }
}

void StoreFailureNotice::reset() {
    state() = State{};
}
