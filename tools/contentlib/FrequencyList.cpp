/*
 * Turns corpus count lines into a table that answers rank and frequency lookups. The order of
 * first appearance becomes the rank, and the running sum of counts is the divisor for frequencies,
 * so a list must be parsed whole before it is queried.
 */
#include "tools/contentlib/FrequencyList.h"

#include "tools/contentlib/ContentError.h"
#include "tools/contentlib/TextFile.h"

#include <charconv>

namespace content {

void FrequencyList::parse(std::string_view text, const std::string& file, size_t firstLine) {
    TextFile::forEachLine(text, firstLine, [&](std::string_view line, size_t number) {
        if (line.empty()) {
            return;
        }
        const size_t tab = line.find('\t');
        if (tab == 0 || tab == line.npos) {
            throw ContentError(file, number, "expected item<TAB>count");
        }
        std::string_view countText = line.substr(tab + 1);
        countText = countText.substr(0, countText.find('\t'));
        long long count = 0;
        const auto [ptr, ec] = std::from_chars(countText.data(), countText.data() + countText.size(), count);
        // from_chars stops at the first character it cannot use, so the end check is what refuses
        // "12a".
        if (ec != std::errc() || ptr != countText.data() + countText.size() || count < 0) {
            throw ContentError(file, number, "count is not a number: " + std::string(countText));
        }
        // The lookup inserts a new item before size() is read, so the first gets rank 1. A
        // repeated item keeps its rank and adds its count.
        Item& item = items_[std::string(line.substr(0, tab))];
        if (item.rank == 0) {
            item.rank = static_cast<int>(items_.size());
        }
        item.count += static_cast<double>(count);
        total_ += static_cast<double>(count);
    });
}

int FrequencyList::rank(const std::string& item) const {
    const auto it = items_.find(item);
    return it == items_.end() ? 0 : it->second.rank;
}

double FrequencyList::perMillion(const std::string& item) const {
    const auto it = items_.find(item);
    return it == items_.end() || total_ <= 0 ? 0.0 : it->second.count * 1e6 / total_;
}

} // namespace content
