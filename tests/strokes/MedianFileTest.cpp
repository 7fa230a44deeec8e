/*
 * Writes a small set of characters to a median file, reads it back, and then feeds the reader
 * altered copies of the same bytes. The write must either store the whole set or fail and leave no
 * file, and the error then names the character. Opening checks the header and the index, while a
 * damaged record shows up only when its character is looked up. The byte offsets used for the
 * damage depend on the sample holding exactly three characters.
 */
#include "strokes/MedianFile.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

using strokes::CharacterMedians;
using strokes::MedianFile;

// The map hands the characters over in ascending code point order, so 𠀀 comes last; the cut-short
// case below relies on that. The fractions in 一 are there to show rounding.
const std::map<char32_t, CharacterMedians> kSample = {
    {U'一', {{{-124.4, 441}, {931, 442.6}}}},
    {U'人', {{{483, 736}, {72, 95}}, {{474, 477}, {691, 200}, {986, 90}}}},
    {U'𠀀', {{{0, 0}}}}, // outside the BMP, a tap
};

// Binary mode keeps the bytes as they are on platforms that translate line ends.
std::string bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The unnamed stream closes at the end of the statement, so the bytes are on disk before a caller
// opens the file.
void putBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

TEST(MedianFile, WrittenCharactersComeBackInWholeUnits) {
    TemporaryFolder folder;
    const std::string path = folder.file("medians.bin");
    std::string error;
    ASSERT_TRUE(MedianFile::write(path, kSample, error)) << error;
    const auto file = MedianFile::open(path, error);
    ASSERT_TRUE(file) << error;
    EXPECT_EQ(file->size(), 3u);

    const auto person = file->find(U'人', error);
    ASSERT_TRUE(person) << error;
    ASSERT_EQ(person->size(), 2u);
    EXPECT_EQ((*person)[1].size(), 3u);
    EXPECT_EQ((*person)[1][2].x, 986);
    const auto one = file->find(U'一', error);
    ASSERT_TRUE(one);
    // Coordinates round to the nearest whole unit: -124.4 becomes -124, and 442.6 below becomes
    // 443, so plain truncation would fail.
    EXPECT_EQ((*one)[0][0].x, -124);
    EXPECT_EQ((*one)[0][1].y, 443);
    ASSERT_TRUE(file->find(U'𠀀', error));

    EXPECT_FALSE(file->find(U'永', error));
    // A caller tells "not stored" from "damaged" by the error text alone, since the lookup comes
    // back empty in both cases.
    EXPECT_EQ(error, "") << "an unknown character is not an error";
}

TEST(MedianFile, UnstorableCharactersAreRefusedAndNothingIsWritten) {
    TemporaryFolder folder;
    const std::string path = folder.file("medians.bin");
    const CharacterMedians tooFar = {{{0, 40000}}};
    const CharacterMedians noPoints = {{}};
    // Three refusals: a character without strokes, a coordinate of 40000, and a stroke without
    // points.
    for (const CharacterMedians& bad : {CharacterMedians{}, tooFar, noPoints}) {
        std::string error;
        EXPECT_FALSE(MedianFile::write(path, {{U'口', bad}}, error));
        // U+53E3 is 口, the key the bad medians are stored under.
        EXPECT_NE(error.find("U+53E3"), std::string::npos) << error;
    }
    EXPECT_FALSE(std::ifstream(path).good());
}

TEST(MedianFile, DamagedFilesGiveAnErrorNotACrash) {
    TemporaryFolder folder;
    const std::string good = folder.file("good.bin");
    std::string error;
    ASSERT_TRUE(MedianFile::write(good, kSample, error));
    const std::string bytes = bytesOf(good);
    // Index entries: 12-byte header, then 8 bytes each; records from byte 36.
    std::string unsorted = bytes;
    // Swaps the first two index entries, bytes 12 to 19 with 20 to 27, so 人 (U+4EBA) stands before
    // 一 (U+4E00).
    std::swap_ranges(unsorted.begin() + 12, unsorted.begin() + 20, unsorted.begin() + 20);
    std::string versionTwo = bytes;
    // Byte 4 lies in the header's version field.
    versionTwo[4] = 2;
    const struct {
        const char* name;
        std::string content;
    } damaged[] = {
        {"empty", ""},
        {"not ours", "GIF89a" + bytes.substr(6)},
        {"newer version", versionTwo},
        {"index cut off", bytes.substr(0, 30)},
        {"unsorted index", unsorted},
    };
    // With three characters the index ends at 12 + 3 * 8 = 36, so the copy of 30 bytes stops
    // inside the third entry.
    for (const auto& d : damaged) {
        const std::string path = folder.file("damaged.bin");
        putBytes(path, d.content);
        // Without this, a message left by the previous round could satisfy the check on the path,
        // which is the same each time.
        error.clear();
        EXPECT_FALSE(MedianFile::open(path, error)) << d.name;
        EXPECT_NE(error.find(path), std::string::npos) << d.name << ": " << error;
    }
    EXPECT_FALSE(MedianFile::open(folder.path(), error)) << "a folder is not a median file";
    EXPECT_FALSE(MedianFile::open(folder.file("missing.bin"), error));

    // The last record cut short: the index opens, the character reports damage.
    const std::string cut = folder.file("cut.bin");
    // Two bytes off the end reach only the record of 𠀀, so 人 must still be readable from the same
    // file.
    putBytes(cut, bytes.substr(0, bytes.size() - 2));
    const auto file = MedianFile::open(cut, error);
    ASSERT_TRUE(file) << error;
    EXPECT_FALSE(file->find(U'𠀀', error));
    EXPECT_NE(error.find("cut short"), std::string::npos) << error;
    EXPECT_TRUE(file->find(U'人', error)) << error;
}

} // namespace
