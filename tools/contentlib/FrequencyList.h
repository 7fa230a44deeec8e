#pragma once
// A frequency list: one "item<TAB>count[<TAB>...]" line per item, most
// frequent first (the form of the corpus lists in the npm data sets).

#include <string>
#include <string_view>
#include <unordered_map>

namespace content {

class FrequencyList {
public:
    /// Parses the list; line numbers count from firstLine. Throws ContentError
    /// naming the file and line for a line without a numeric count.
    void parse(std::string_view text, const std::string& file, size_t firstLine);

    /// 1-based rank, 0 when the item is not listed.
    int rank(const std::string& item) const;
    /// Occurrences per million items of the corpus, 0 when not listed.
    double perMillion(const std::string& item) const;
    /// Number of items.
    size_t size() const { return items_.size(); }

private:
    struct Item {
        int rank = 0;
        double count = 0;
    };
    std::unordered_map<std::string, Item> items_;
    double total_ = 0;
};

} // namespace content
