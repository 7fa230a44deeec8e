/*
 * Copies the gaps between matches in one pass; resuming after each match keeps matches from
 * overlapping, so "aaa" with "aa" replaced by "b" gives "ba".
 */
#include "common/ReplaceAll.h"

namespace common {

std::string replaceAll(std::string_view text, std::string_view from, std::string_view to) {
    if (from.empty()) return std::string(text);
    std::string out;
    out.reserve(text.size());
    size_t start = 0;
    for (size_t at = text.find(from); at != std::string_view::npos; at = text.find(from, start)) {
        out.append(text, start, at - start).append(to);
        start = at + from.size();
    }
    return out.append(text, start, std::string_view::npos);
}

} // namespace common
