#pragma once
// Keeps grown-ups' words (courts, money, government, burials) out of the
// word lines of a character's explanation while the character has enough
// everyday words to fill them; a character whose words are mostly of that
// register still shows some, for they say what it means.

#include "tools/contentlib/AdultRegister.h"

#include <string>
#include <vector>

namespace content {

class RegisterFilter {
public:
    /// Everyday words a line needs before it shows no grown-ups' word at all.
    static constexpr size_t kEnough = 3;

    explicit RegisterFilter(const AdultRegister& adult) : adult_(adult) {}

    /// The register's marker of a word shown for character, judged by the
    /// word itself and by its dictionary senses; empty when the word is
    /// everyday or the character is itself a marker (赦, 葬: its words are
    /// what it means).
    std::string marker(const std::string& word, const std::string& character,
                       const std::vector<std::string>& senses) const;

    /// The positions of the words a line shows, in their order: everyday
    /// words up to limit, and marked words only while fewer than enough
    /// everyday ones exist, to fill the line up to enough.
    static std::vector<size_t> keep(const std::vector<bool>& marked, size_t limit, size_t enough = kEnough);

private:
    const AdultRegister& adult_;
};

} // namespace content
