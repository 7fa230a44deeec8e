#include "scenes/search/SearchHistory.h"

#include <algorithm>
#include <cstdlib>

SearchHistory::SearchHistory(ResultRows rows) {
    // Read once: a long history is stepped through and drawn many times.
    entries_.reserve(rows.size());
    for (const ResultRow& row : rows) {
        Entry entry;
        if (auto id = row.find("id"); id != row.end()) entry.id = std::atoi(id->second.c_str());
        if (auto font = row.find("font"); font != row.end()) entry.font = font->second;
        entries_.push_back(std::move(entry));
    }
}

SearchHistory::Entry SearchHistory::entry(int k) const {
    if (k < 1 || k > size()) return {};
    return entries_[static_cast<size_t>(k - 1)];
}

int SearchHistory::next(int k) const {
    return k + 1 > size() ? 1 : k + 1;
}

int SearchHistory::prev(int k) const {
    return k <= 1 ? size() : k - 1;
}

int SearchHistory::clamp(int itemNo) const {
    return std::clamp(itemNo, 1, std::max(1, size()));
}

SearchHistory::Move SearchHistory::afterDeleting(int a) const {
    if (a == 1) {
        // The entry after the first one is first once the first is gone; with
        // a single entry, next(1) is the deleted entry itself.
        return {1, entry(next(1))};
    }
    const int p = prev(a);
    return {p, entry(p)};
}
