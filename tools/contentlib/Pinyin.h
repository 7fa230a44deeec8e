#pragma once
// Conversions between the two pinyin spellings the data sets use: tone
// marks ("lǜ", as Unihan and the screens write it) and tone numbers with
// "v" for ü ("lv4", as CC-CEDICT and the recording file names write it).
// Tone 5 is the neutral tone.

#include <string>
#include <string_view>

namespace content {

class Pinyin {
public:
    /// "xíng" -> "xing2", "lǜ" -> "lv4", "de" -> "de5"; lower case. Empty when
    /// the syllable holds anything but letters and tone-marked vowels.
    static std::string toNumbered(std::string_view marked);
    /// "xing2" -> "xíng", "lv4" / "lu:4" -> "lǜ", "de5" -> "de". Empty when the
    /// syllable is not letters followed by one tone digit 1-5 (or none).
    static std::string toMarked(std::string_view numbered);
    /// One CC-CEDICT syllable ("Xing2", "lu:4", "r5") in the numbered form
    /// used here ("xing2", "lv4", "r5"); a syllable without a digit gets tone 5.
    static std::string normaliseNumbered(std::string_view syllable);
    /// The tone digit 1-5 of a numbered syllable (5 when it has none).
    static int tone(std::string_view numbered);
    /// The syllable without its tone digit.
    static std::string_view base(std::string_view numbered);
    /// True when a and b are the same syllable, or b is a's neutral-tone form.
    static bool sameReading(std::string_view a, std::string_view b);
};

} // namespace content
