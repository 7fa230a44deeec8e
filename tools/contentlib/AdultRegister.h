#pragma once
// Words of grown-ups' registers (package/lexicon/adult-register.txt): the
// language of courts, banks, government, the old imperial court and
// burials. Such a word may be shown to a child only where a character has
// no better one, and is never a lesson title. English markers are matched
// against dictionary senses as the unfit topics are; Chinese markers inside
// the word, a single character except in the words shown for itself.

#include "tools/contentlib/TextFile.h"

#include <string>
#include <string_view>
#include <vector>

namespace content {

class AdultRegister {
public:
    /// Reads "register = marker; marker" lines; a register ending in ".zh"
    /// holds Chinese markers. Throws ContentError naming the line of a line
    /// without '=' or a register without markers, or the file when it has no
    /// English or no Chinese markers.
    static AdultRegister parse(const TextFile& file);
    /// A register built in code (tests).
    AdultRegister(std::vector<std::string> english, std::vector<std::string> chinese);
    AdultRegister() = default;

    /// The Chinese marker the word holds as a word shown for `character`,
    /// empty when none: a marker that is that very character does not count
    /// (宽赦 is marked under 宽, not under 赦).
    std::string chineseMarker(std::string_view word, std::string_view character) const;
    /// The English marker a dictionary sense matches, empty when none.
    std::string senseMarker(std::string_view sense) const;
    /// The marker of `word` shown for `character`: the word's own Chinese
    /// marker, else the first of `senses` (the telling ones, as
    /// Fitness::tellingSenses gives them) that matches; empty when none, or
    /// when the character is itself a marker (its words say what it means).
    std::string wordMarker(std::string_view word, std::string_view character,
                           const std::vector<const std::string*>& senses) const;
    /// True when the character itself is a marker: its own words are all of
    /// the register (赦, 葬) and are shown as what the character means.
    bool marksCharacter(std::string_view character) const;
    bool empty() const { return english_.empty() && chinese_.empty(); }

private:
    std::vector<std::string> english_;
    std::vector<std::string> chinese_;
};

} // namespace content
