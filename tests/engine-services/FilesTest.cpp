/*
 * Checks how engine::Files resolves, reads, writes and removes files, working on the real file
 * system. The fixture gives every test its own pair of temporary folders, one set as the package
 * directory and one as the writable path, so a relative name that is read comes from one place and
 * a relative name that is written lands in another. Written content is read back with the standard
 * library, which keeps a mistake in Files' own reader from hiding one in its writer. The failure
 * tests cut a write short or refuse it, then compare the old content and the number of entries in
 * the folder.
 */
#include "engine/services/Files.h"
#include "PermissionBitsBind.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TemporaryFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using engine::Files;

namespace {

// Reads in binary mode so bytes come back untranslated. A file that cannot be opened reads as an
// empty string.
std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Counts direct children only; the iterator skips "." and "..". A folder holding just the target
// file gives 1, so a leftover temporary would give 2.
int countEntries(const std::string& dir) {
    int count = 0;
    for ([[maybe_unused]] auto& entry : std::filesystem::directory_iterator(dir)) ++count;
    return count;
}

class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(package.path());
        files.setPackageDirectory(package.path());
        // Passed without a final slash and without creating the folders first: a later test
        // expects Files to add the slash and to have made both levels.
        files.setWritablePath(writable.file("nested/deeper"));
    }
    TemporaryFolder package;
    TemporaryFolder writable;
    Files files;
};

TEST_F(FilesTest, DirectoriesAreAbsoluteAndEndInSlash) {
    EXPECT_EQ(files.getWritablePath(), writable.file("nested/deeper/"));
    EXPECT_TRUE(std::filesystem::is_directory(files.getWritablePath()));
    EXPECT_EQ(files.packageDirectory(), package.path());

    // A second object is needed because the fixture's package directory is already absolute.
    // "some/pkg" is not created here, so making it absolute must not depend on its existence.
    Files relative;
    relative.setPackageDirectory("some/pkg");
    ASSERT_EQ(relative.packageDirectory().front(), '/');
    EXPECT_EQ(relative.packageDirectory().back(), '/');
    EXPECT_EQ(relative.fullPathForFilename("a.png"), relative.packageDirectory() + "a.png");
}

TEST_F(FilesTest, RelativeNamesReadFromPackageAndWriteToWritableDir) {
    // The GIF does not exist; resolving a name only builds the path. Absolute names pass through
    // unchanged, and an empty name stays empty instead of turning into the package directory.
    EXPECT_EQ(files.fullPathForFilename("bihua/4E00.gif"), package.file("bihua/4E00.gif"));
    EXPECT_EQ(files.fullPathForFilename("/abs/x"), "/abs/x");
    EXPECT_EQ(files.fullPathForFilename(""), "");

    ASSERT_TRUE(files.writeStringToFile("hello", "note.txt"));
    EXPECT_EQ(readText(files.getWritablePath() + "note.txt"), "hello");
    EXPECT_FALSE(std::filesystem::exists(package.file("note.txt")));
}

TEST_F(FilesTest, ExistsOnlyForRegularFiles) {
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before Files looks at it.
    std::ofstream(package.file("there.txt")) << "x";
    std::filesystem::create_directories(package.file("folder"));
    EXPECT_TRUE(files.isFileExist("there.txt"));
    EXPECT_TRUE(files.isFileExist(package.file("there.txt")));
    EXPECT_FALSE(files.isFileExist("folder"));
    EXPECT_FALSE(files.isFileExist("missing.txt"));
    EXPECT_FALSE(files.isFileExist(""));
}

TEST_F(FilesTest, ReadsWholeBinaryFile) {
    // The explicit length 4 keeps the zero byte, where a plain literal would end after "a". With
    // the padding the file has 200004 bytes, so a reader that stops at a zero byte or after one
    // short read fails the comparison.
    std::string bytes("a\0b\xff", 4);
    bytes += std::string(200000, 'z');
    std::ofstream(package.file("blob.bin"), std::ios::binary) << bytes;
    auto data = files.getDataFromFile("blob.bin");
    ASSERT_TRUE(data);
    EXPECT_EQ(std::string(data->begin(), data->end()), bytes);
    EXPECT_FALSE(files.getDataFromFile("missing.bin"));
    // The string form returns "" for a missing file, so unlike getDataFromFile it cannot tell
    // missing from empty.
    EXPECT_EQ(files.getStringFromFile("missing.bin"), "");
}

TEST_F(FilesTest, OnlyRegularFilesOfSaneSizeAreReadAndNothingBlocks) {
    std::filesystem::create_directories(package.file("folder.plist"));
    // A plain open of a FIFO for reading waits for a writer, and none ever comes here, so a reader
    // without a guard would hang the test.
    ASSERT_EQ(::mkfifo(package.file("fifo.plist").c_str(), 0644), 0);
    std::ofstream(package.file("ten.bin")) << "0123456789";
    // Each case pairs a path and byte limit with a fragment of the expected error. The limit is
    // inclusive: the ten-byte file is refused at 9 and read at 10. /dev/zero has no end, so it
    // must be refused by kind and not by reading up to the limit.
    const struct {
        std::string path;
        size_t limit;
        const char* error; // null: read
    } cases[] = {
        {package.file("folder.plist"), Files::kMaxFileBytes, "not a regular file"},
        {package.file("fifo.plist"), Files::kMaxFileBytes, "not a regular file"},
        {"/dev/zero", Files::kMaxFileBytes, "not a regular file"},
        {package.file("missing"), Files::kMaxFileBytes, "cannot open"},
        {package.file("ten.bin"), 9, "too large"},
        {package.file("ten.bin"), 10, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        std::string error;
        auto data = Files::readRegularFile(c.path, c.limit, error);
        if (c.error) {
            EXPECT_FALSE(data);
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        } else {
            ASSERT_TRUE(data);
            EXPECT_EQ(data->size(), 10u);
        }
    }
    EXPECT_TRUE(files.getValueMapFromFile("fifo.plist").empty());
}

TEST_F(FilesTest, AtomicWriteReplacesAndLeavesNoTemporary) {
    const std::string target = files.getWritablePath() + "data.bin";
    ASSERT_TRUE(files.writeStringToFile("first version", target));
    ASSERT_TRUE(files.writeDataToFile({'2', '\0', '2'}, target));
    // The literal is split because "\02" would be read as a single octal escape; the length 3
    // keeps the zero byte in the middle.
    EXPECT_EQ(readText(target), std::string("2\0"
                                            "2",
                                            3));
    EXPECT_EQ(countEntries(files.getWritablePath()), 1);
    ASSERT_TRUE(files.writeStringToFile("", target));
    EXPECT_EQ(readText(target), "");
}

// A write cut short (here by the file size limit, which also stops root, like
// a full disk would) must leave the old content and no temporary behind.
TEST_F(FilesTest, WriteCutShortKeepsOldFile) {
    const std::string target = files.getWritablePath() + "keep.txt";
    ASSERT_TRUE(files.writeStringToFile("old", target));
    // Declared outside the block so that the result outlives the limit, which ends before the
    // checks read and list files.
    bool written = true;
    {
        FileSizeLimit limit(1024);
        written = files.writeStringToFile(std::string(4096, 'n'), target);
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(readText(target), "old");
    EXPECT_EQ(countEntries(files.getWritablePath()), 1);
}

TEST_F(FilesTest, WriteIntoReadOnlyFolderKeepsOldFile) {
    const PermissionBitsBind bind;
    ASSERT_TRUE(bind.binds()) << "cannot take away root's override of permission bits";
    const std::string target = files.getWritablePath() + "keep.txt";
    ASSERT_TRUE(files.writeStringToFile("old", target));
    ::chmod(files.getWritablePath().c_str(), 0555);
    // Mode 0555 forbids new entries in the folder but not writing into the existing file, so a
    // refusal shows that the write needs to create an entry there. The result is checked once the
    // folder is writable again.
    bool written = files.writeStringToFile("new", target);
    ::chmod(files.getWritablePath().c_str(), 0755);
    EXPECT_FALSE(written);
    EXPECT_EQ(readText(target), "old");
    EXPECT_EQ(countEntries(files.getWritablePath()), 1);
}

TEST_F(FilesTest, WriteToDirectoryNameFails) {
    // The writable path ends in a slash and so names a folder, not a file.
    EXPECT_FALSE(files.writeStringToFile("x", files.getWritablePath()));
    EXPECT_FALSE(files.writeStringToFile("x", ""));
}

TEST_F(FilesTest, RemoveReportsWhetherAFileWent) {
    ASSERT_TRUE(files.writeStringToFile("x", "gone.txt"));
    EXPECT_TRUE(files.removeFile("gone.txt"));
    EXPECT_FALSE(files.removeFile("gone.txt"));
    EXPECT_FALSE(std::filesystem::exists(files.getWritablePath() + "gone.txt"));
}

TEST_F(FilesTest, PlistAsMapFromPackage) {
    std::ofstream(package.file("t.plist"))
        << "<?xml version=\"1.0\"?><plist><dict><key>a</key><integer>3</integer></dict></plist>";
    std::ofstream(package.file("bad.plist")) << "<plist><dict><key>a</key>";
    auto map = files.getValueMapFromFile("t.plist");
    EXPECT_EQ(map.at("a").asInt(), 3);
    ::testing::internal::CaptureStderr();
    // Broken XML gives an empty map, just as a missing file does; the message on stderr, which
    // must hold the full path, tells the user which file was bad.
    EXPECT_TRUE(files.getValueMapFromFile("bad.plist").empty());
    std::string report = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(report.find(package.file("bad.plist")), std::string::npos) << report;
    EXPECT_TRUE(files.getValueMapFromFile("missing.plist").empty());
}

} // namespace
