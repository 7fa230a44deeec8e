// The package's median file against the stroke-order animations and the data
// they are drawn from.

#include "common/Utf8.h"
#include "strokes/MedianFile.h"
#include "tests/strokes/StrokeData.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

// QUILLORA_PACKAGE_DIR comes from the build, so the test reads a package already present on disk
// and writes nothing to it.
const std::filesystem::path kPackage = QUILLORA_PACKAGE_DIR;

TEST(MedianContent, EveryAnimatedCharacterHasItsStrokesWithinTheBudget) {
    const std::filesystem::path path = kPackage / strokes::MedianFile::kPackagePath;
    ASSERT_TRUE(std::filesystem::is_regular_file(path)) << path;
    // The budget is 8 * 1,048,576 = 8,388,608 bytes.
    EXPECT_LE(std::filesystem::file_size(path), 8u << 20);
    std::string error;
    const auto file = strokes::MedianFile::open(path.string(), error);
    ASSERT_TRUE(file) << error;

    size_t gifs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kPackage / "bihua")) {
        if (entry.path().extension() != ".gif") continue;
        ++gifs;
        // An animation is named by its code point in hexadecimal, so the stem "6c38" parses to
        // 0x6C38, which is 永.
        const auto codePoint = static_cast<char32_t>(std::strtoul(entry.path().stem().c_str(), nullptr, 16));
        const auto medians = file->find(codePoint, error);
        EXPECT_TRUE(medians) << entry.path().filename() << " has an animation but no medians " << error;
    }
    EXPECT_GT(gifs, 0u);
    // The loop has looked up each animation; equal counts then rule out records that have no
    // animation.
    EXPECT_EQ(file->size(), gifs) << "one median record per animation";

    for (const char* character : {"永", "我", "口", "震"}) {
        const strokes::CharacterMedians data = strokestest::dataMedians(character);
        std::u32string codePoints;
        ASSERT_TRUE(common::Utf8::decode(character, codePoints));
        const auto stored = file->find(codePoints[0], error);
        ASSERT_TRUE(stored) << character;
        ASSERT_EQ(stored->size(), data.size()) << character;
        for (size_t s = 0; s < data.size(); ++s) {
            // Fatal, because the next two lines index stroke s on both sides and read its first
            // and last point.
            ASSERT_EQ((*stored)[s].size(), data[s].size()) << character;
            // One x and one y per stroke are compared exactly. That holds only while the source
            // coordinates are whole numbers, as the file keeps whole units.
            EXPECT_EQ((*stored)[s].front().x, data[s].front().x) << character;
            EXPECT_EQ((*stored)[s].back().y, data[s].back().y) << character;
        }
    }
}

} // namespace
