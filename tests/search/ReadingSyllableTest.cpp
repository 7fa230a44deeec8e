/*
 * Checks how a pinyin reading becomes a syllable with a tone number, and how that syllable names
 * its recording. Only the first reading counts, and input that is no pinyin gives an empty string.
 */
#include "scenes/search/ReadingSyllable.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

TEST(ReadingSyllableTest, FirstReadingBecomesItsNumberedSyllable) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"yǒng", "yong3"},
        {"hǎo, hāo, hào", "hao3"}, // the first of several readings
        {"de, dì, dí, dī", "de5"}, // no mark: the neutral tone
        {"lǜ", "lv4"},             // ü is v
        {"nü", "nv5"},
        {"ń", "n2"},
        {"  shuǐ", "shui3"}, // leading blanks
        {"Zhōng", "zhong1"},
        {"", ""},
        {"水", ""}, // not pinyin
        {"ab1", ""},
        {"\xC3", ""}, // malformed
    };
    for (const auto& [pinyin, numbered] : cases) EXPECT_EQ(ReadingSyllable::numbered(pinyin), numbered) << pinyin;
}

// An unreadable reading gives an empty path, not a folder with a bare file extension.
TEST(ReadingSyllableTest, RecordingPathIsInTheSyllableFolderOrEmpty) {
    EXPECT_EQ(ReadingSyllable::recordingPath("yǒng"), "fayin/syllables/yong3.mp3");
    EXPECT_EQ(ReadingSyllable::recordingPath("?"), "");
}
