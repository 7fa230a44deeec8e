#include "tools/dictbuild/RegisterFilter.h"

#include "tools/contentlib/Fitness.h"

#include <algorithm>

namespace content {

std::string RegisterFilter::marker(const std::string& word, const std::string& character,
                                   const std::vector<std::string>& senses) const {
    if (adult_.marksCharacter(character)) {
        return {};
    }
    std::string found = adult_.chineseMarker(word, character);
    // A slang or abbreviated sense is no sense of the word for a child,
    // unless the word has no standard sense at all.
    const bool onlyNonStandard =
        std::all_of(senses.begin(), senses.end(), [](const std::string& s) { return Fitness::nonStandardSense(s); });
    for (const auto& sense : senses) {
        if (!found.empty()) {
            break;
        }
        if (onlyNonStandard || !Fitness::nonStandardSense(sense)) {
            found = adult_.senseMarker(sense);
        }
    }
    return found;
}

std::vector<size_t> RegisterFilter::keep(const std::vector<bool>& marked, size_t limit, size_t enough) {
    const size_t everyday = static_cast<size_t>(std::count(marked.begin(), marked.end(), false));
    size_t fill = everyday < enough ? std::min(enough, limit) - std::min(everyday, std::min(enough, limit)) : 0;
    std::vector<size_t> out;
    size_t plain = 0;
    for (size_t i = 0; i < marked.size(); ++i) {
        if (!marked[i] && plain < limit) {
            out.push_back(i);
            ++plain;
        } else if (marked[i] && fill > 0) {
            out.push_back(i);
            --fill;
        }
    }
    return out;
}

} // namespace content
