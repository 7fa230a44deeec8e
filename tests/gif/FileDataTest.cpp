/*
 * Checks a byte buffer that copies its input and is read from front to back, with a position that
 * advances by what each read returned.
 */
#include "gif/FileData.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(FileData, ReadsInPiecesUntilTheEnd) {
    const std::vector<uint8_t> source{1, 2, 3, 4, 5};
    FileData data;
    ASSERT_TRUE(data.SetData(source.data(), 5));
    struct Read {
        long asked;
        long got;
        int64_t positionAfter;
    };
    // Each read continues where the last stopped; a read past the end is cut short.
    const Read reads[] = {{0, 0, 0}, {-3, 0, 0}, {2, 2, 2}, {1, 1, 3}, {10, 2, 5}, {1, 0, 5}};
    // Reused by each read, so the bytes are collected before the next call overwrites them; got,
    // not asked, says how many are valid.
    uint8_t out[16] = {};
    std::vector<uint8_t> collected;
    for (const Read& r : reads) {
        EXPECT_EQ(data.ReadData(out, r.asked), r.got) << "asked " << r.asked;
        EXPECT_EQ(data.position(), r.positionAfter);
        collected.insert(collected.end(), out, out + (r.got > 0 ? r.got : 0));
    }
    EXPECT_EQ(collected, source);
}

TEST(FileData, CopiesTheBytesAndReleasesToEmpty) {
    std::vector<uint8_t> source{7, 8};
    FileData data;
    ASSERT_TRUE(data.SetData(source.data(), 2));
    source[0] = 0;
    EXPECT_EQ(data.data()[0], 7) << "holds its own copy";
    data.ReleaseData();
    EXPECT_EQ(data.data(), nullptr);
    EXPECT_EQ(data.size(), 0);
    uint8_t out[2];
    // After the release a read finds nothing left and returns 0.
    EXPECT_EQ(data.ReadData(out, 2), 0);
}

} // namespace
