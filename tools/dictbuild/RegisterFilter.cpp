/*
 * Judges whether a word is of the grown-ups' register and picks the words a line keeps, returned
 * as positions so that the caller can apply them to its own list.
 */
#include "tools/dictbuild/RegisterFilter.h"

#include "tools/contentlib/Fitness.h"

#include <algorithm>

namespace content {

std::string RegisterFilter::marker(const std::string& word, const std::string& character,
                                   const std::vector<std::string>& senses) const {
    return adult_.wordMarker(word, character, Fitness::tellingSenses(senses));
}

std::vector<size_t> RegisterFilter::keep(const std::vector<bool>& marked, size_t limit, size_t enough) {
    const size_t everyday = static_cast<size_t>(std::count(marked.begin(), marked.end(), false));
    // With one everyday word, enough 3 and limit 5, fill is 2. The inner min stops the unsigned
    // subtraction from wrapping when limit is below the everyday count.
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
