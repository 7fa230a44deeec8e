#pragma once
// The file name of a reading among the package's syllable recordings
// ("fayin/syllables/hao3.mp3"): the first reading of a dictionary pinyin
// field ("hǎo, hāo, hào"), tone marks turned into a tone digit, ü into v.

#include <string>

class ReadingSyllable {
public:
    /// "hao3" for "hǎo, hāo, hào", "lv4" for "lǜ", "de5" for "de"; empty when
    /// the first reading is not plain pinyin.
    static std::string numbered(const std::string& pinyin);
    /// The package path of the recording of `pinyin`'s first reading, or empty.
    static std::string recordingPath(const std::string& pinyin);
};
