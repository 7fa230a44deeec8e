// The fuzzer's block-level GIF mutator keeps files well formed: a file read
// into blocks and written back decodes to the same frames, and what it writes
// after any number of mutations reads back as the same blocks.
#include "fuzz/gif/GifStructure.h"

#include "gif/GIFMovieData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

namespace {

// The folder macro must expand to a string literal, since it is joined to the path by literal
// concatenation. The iterator throws if the folder is missing, and its order is unspecified.
std::vector<std::filesystem::path> corpusFiles() {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(QUILLORA_SOURCE_DIR "/fuzz/gif/corpus"))
        files.push_back(entry.path());
    return files;
}

GifStructure::Bytes readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return GifStructure::Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The frames a movie shows at each frame's end time, as raw canvas bytes.
std::vector<GifStructure::Bytes> framesOf(const GifStructure::Bytes& file) {
    GIFMovieData movie;
    // A file that does not load gives an empty list. Two such lists compare equal, so the caller
    // also checks that the original's list is not empty.
    if (!movie.initWithData(file.data(), file.size())) return {};
    std::vector<GifStructure::Bytes> frames;
    uint32_t end = 0;
    for (int i = 0; i < movie.imageCount(); ++i) {
        // A frame still owns its end time, so the running sum selects frame i itself. The last sum
        // equals the duration, which stays put instead of wrapping to 0.
        end += movie.frameDelayMs(i);
        movie.setTime(end);
        const Bitmap* canvas = movie.bitmap();
        if (canvas == nullptr) return frames;
        const auto* bytes = reinterpret_cast<const uint8_t*>(canvas->getRGBA());
        // The pixels are copied because a later bitmap() call may compose over the same canvas.
        frames.emplace_back(bytes, bytes + canvas->getByteLength());
    }
    return frames;
}

// Stands in for libFuzzer's byte mutator: flips one byte.
size_t flipOneByte(uint8_t* data, size_t size, size_t) {
    // XOR with a nonzero value is sure to change the byte, and the size stays the same. The guard
    // keeps an empty block from being indexed.
    if (size > 0) data[size / 2] ^= 0x5A;
    return size;
}

} // namespace

TEST(GifStructure, ReadAndWrittenBackTheCorpusShowsTheSameFrames) {
    const auto files = corpusFiles();
    ASSERT_FALSE(files.empty());
    for (const auto& path : files) {
        SCOPED_TRACE(path.filename().string());
        const GifStructure::Bytes original = readFile(path);
        const auto gif = GifStructure::parse(original.data(), original.size());
        ASSERT_TRUE(gif.has_value());
        const auto frames = framesOf(original);
        EXPECT_FALSE(frames.empty());
        // Pixels are compared, not file bytes, so serialize() is free to lay the file out
        // differently.
        EXPECT_EQ(framesOf(gif->serialize()), frames);
    }
}

TEST(GifStructure, MutatedFilesReadBackAsTheSameBlocks) {
    // The seed is fixed, but one generator serves the whole corpus, so the mutations a file
    // receives depend on the files visited before it.
    std::mt19937 random(20261225);
    for (const auto& path : corpusFiles()) {
        SCOPED_TRACE(path.filename().string());
        const GifStructure::Bytes original = readFile(path);
        auto gif = GifStructure::parse(original.data(), original.size());
        ASSERT_TRUE(gif.has_value());
        // Mutations pile up on the same object: the last round checks a file changed 300 times.
        for (int round = 0; round < 300; ++round) {
            gif->mutate(random, flipOneByte);
            const GifStructure::Bytes written = gif->serialize();
            const auto reread = GifStructure::parse(written.data(), written.size());
            ASSERT_TRUE(reread.has_value()) << "round " << round;
            ASSERT_EQ(reread->blocks.size(), gif->blocks.size()) << "round " << round;
            ASSERT_EQ(reread->serialize(), written) << "round " << round;
        }
    }
}

TEST(GifStructure, WhatIsNotAGifIsLeftToTheByteMutator) {
    const GifStructure::Bytes text = {'h', 'e', 'l', 'l', 'o'};
    EXPECT_FALSE(GifStructure::parse(text.data(), text.size()).has_value());
    // The signature is valid, but just one of the screen descriptor's 7 bytes follows.
    const GifStructure::Bytes headerOnly = {'G', 'I', 'F', '8', '9', 'a', 1};
    EXPECT_FALSE(GifStructure::parse(headerOnly.data(), headerOnly.size()).has_value());
}
