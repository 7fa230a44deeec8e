#pragma once
// Writings that do not come from the stroke data we match against: each of
// our strokes is laid where a second open stroke data set (the stroke ends
// Debian's python3-kanjidraw package ships, from KanjiVG) puts its start and
// its end, so a character comes in another designer's proportions. That data
// is installed at test time (scripts/setup) and read in the test run only;
// none of it is kept in the repository.

#include "strokes/MedianFile.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace handwriting {

class OtherDesigner {
public:
    /// Where the package puts its stroke ends.
    static constexpr const char* kDefaultPath = "/usr/lib/python3/dist-packages/kanjidraw/data.json";

    /// Reads the stroke ends from `path`; on failure `error` says why.
    static std::optional<OtherDesigner> load(const std::string& path, std::string& error);

    /// `ours` (a character's medians) with every stroke moved, turned and
    /// stretched so its ends lie where the other data set puts them; nothing
    /// when that set lacks the character or its strokes do not agree with
    /// ours in count, order and direction.
    std::optional<strokes::CharacterMedians> reproportioned(const std::string& character,
                                                            const strokes::CharacterMedians& ours) const;
    /// The characters of `characters` (UTF-8, one each) that this set draws
    /// with the strokes `medians` holds, each once, in code point order (so
    /// the order of `characters` leaves the set alone).
    std::vector<std::string> agreeing(const std::vector<std::string>& characters,
                                      const strokes::MedianFile& medians) const;
    /// Characters in the other data set.
    size_t size() const { return ends_.size(); }

    /// The half of the held-out characters thresholds may be tuned on (true)
    /// or the half the figures are reported on (false). Fixed by the lowest
    /// bit of the 32-bit FNV-1a hash of the character's UTF-8 bytes, so it
    /// does not move when the catalogue or its order changes; a judge tuned
    /// on the reporting half would be measured on what it was fitted to.
    static bool forTuning(const std::string& character);

private:
    struct Ends {
        strokes::Point start;
        strokes::Point end;
    };
    std::map<std::string, std::vector<Ends>> ends_;
};

} // namespace handwriting
