#pragma once
// The search history as the search screen reads it when it is built: newest
// first, entries numbered from 1, with the stepping rules of the screen's
// controls (wrapping round at both ends) and the entry to show after one is
// deleted. Knows no scene and no database.

#include "store/ResultRows.h"

#include <string>
#include <vector>

class SearchHistory {
public:
    /// One history entry: its row id and the searched text.
    struct Entry {
        int id = 0;
        std::string font;
    };
    /// Where the screen goes after a deletion: the entry, and its position in
    /// the history as it will be once the deleted row is gone.
    struct Move {
        int itemNo = 1;
        Entry entry;
    };

    /// Rows of "select * from t_searchfont_game626 ... order by id desc": "id" and "font".
    explicit SearchHistory(ResultRows rows);

    int size() const { return static_cast<int>(entries_.size()); }
    bool empty() const { return entries_.empty(); }
    /// Entry k (1-based); an empty entry with id 0 outside 1..size().
    Entry entry(int k) const;
    /// k + 1, or 1 past the last entry.
    int next(int k) const;
    /// k - 1, or the last entry at or before the first.
    int prev(int k) const;
    /// A position that is in the history (1 when it is empty).
    int clamp(int itemNo) const;
    /// After deleting entry `a`: the previous entry, or for the first one the
    /// entry after it, which then moves up to position 1. With one entry that
    /// is the deleted entry itself.
    Move afterDeleting(int a) const;

private:
    std::vector<Entry> entries_;
};
