#include "scenes/search/SearchHistory.h"

#include <algorithm>
#include <cstdlib>

SearchHistory::SearchHistory(ResultRows rows) : rows_(std::move(rows)) {}

SearchHistory::Entry SearchHistory::entry(int k) const {
    if (k < 1 || k > size()) return {};
    const ResultRow& row = rows_[static_cast<size_t>(k - 1)];
    Entry result;
    if (auto id = row.find("id"); id != row.end()) result.id = std::atoi(id->second.c_str());
    if (auto font = row.find("font"); font != row.end()) result.font = font->second;
    return result;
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
