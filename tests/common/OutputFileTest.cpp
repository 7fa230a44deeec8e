/*
 * Exercises writing an output through a temporary beside it, which commit or commitAsNew then puts
 * under the final name; writeWhole does the whole path in one call. The cases compare the error
 * text, what stands at the name afterwards and, through namesIn, what is left in the folder. The
 * later ones cover the clean-up of leftovers, where the name's pattern, the file's age and a lock
 * on it decide together what may go.
 */
#include "common/OutputFile.h"

#include "tests/support/FileContents.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using common::OutputFile;

// Dates the file 3600 seconds back, so the clean-up counts it as old rather than just made.
// AT_SYMLINK_NOFOLLOW would date a link itself, not its target.
void makeOld(const std::string& path) {
    const timespec anHourAgo[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), anHourAgo, AT_SYMLINK_NOFOLLOW), 0);
}

class OutputFileTest : public testing::Test {
protected:
    // Must stay declared before out_: members are initialised in this order, and out_ takes its
    // path from folder_.
    TemporaryFolder folder_{"output-file"};
    std::string out_ = folder_.file("sheet.pdf");
};

// What a user may name that is not a file: each is refused before anything is
// written and stays what it was. The device is reached through a link in the
// test's folder, so a fault replaces the link, never the system's /dev/null.
TEST_F(OutputFileTest, RefusesEveryNameThatIsNotARegularFile) {
    ASSERT_EQ(::mkfifo(folder_.file("pipe").c_str(), 0600), 0);
    fs::create_directory(folder_.file("folder"));
    fs::create_symlink("/dev/null", folder_.file("device-link"));
    fs::create_symlink(folder_.file("folder"), folder_.file("folder-link"));
    fs::create_symlink(folder_.file("nowhere"), folder_.file("dangling-link"));
    const struct {
        const char* name;
        const char* says;
        fs::file_type stays;
    } cases[] = {
        {"pipe", "is a named pipe", fs::file_type::fifo},
        {"folder", "is a folder", fs::file_type::directory},
        {"device-link", "is a symbolic link to a character device", fs::file_type::symlink},
        {"folder-link", "is a symbolic link to a folder", fs::file_type::symlink},
        {"dangling-link", "is a symbolic link to nothing", fs::file_type::symlink},
    };
    for (const auto& c : cases) {
        const std::string path = folder_.file(c.name);
        std::string error;
        EXPECT_FALSE(OutputFile::writeWhole(path, "%PDF-1.5", error)) << c.name;
        EXPECT_EQ(error, path + ": " + c.says + ", not a regular file; nothing was written");
        // symlink_status does not follow links, so a link that had been replaced by a file would
        // show up here; fs::status would look at the target instead.
        EXPECT_EQ(fs::symlink_status(path).type(), c.stays) << c.name;
    }
    EXPECT_EQ(fs::read_symlink(folder_.file("device-link")), "/dev/null");
    EXPECT_EQ(namesIn(folder_.root()),
              (std::vector<std::string>{"dangling-link", "device-link", "folder", "folder-link", "pipe"}))
        << "no temporary left beside any of them";
}

TEST_F(OutputFileTest, ReplacesARegularFileKeepingItsModeAndALinkWithoutWritingThroughIt) {
    folder_.write("sheet.pdf", "old");
    ::chmod(out_.c_str(), 0600);
    std::string error;
    ASSERT_TRUE(OutputFile::writeWhole(out_, "new", error)) << error;
    EXPECT_EQ(contentsOf(out_), "new");
    struct stat info {};
    ASSERT_EQ(::stat(out_.c_str(), &info), 0);
    // The mask drops the file type bits of st_mode and leaves the permissions to compare.
    EXPECT_EQ(info.st_mode & 0777, 0600u) << "a private file stays private";

    folder_.write("elsewhere.pdf", "not to be touched");
    fs::create_symlink(folder_.file("elsewhere.pdf"), folder_.file("link.pdf"));
    ASSERT_TRUE(OutputFile::writeWhole(folder_.file("link.pdf"), "through", error)) << error;
    // The link itself gives way to a regular file, while its former target keeps its bytes.
    EXPECT_EQ(fs::symlink_status(folder_.file("link.pdf")).type(), fs::file_type::regular);
    EXPECT_EQ(contentsOf(folder_.file("link.pdf")), "through");
    EXPECT_EQ(contentsOf(folder_.file("elsewhere.pdf")), "not to be touched");

    // An empty path and the folder's own path leave no file name to write under; the message
    // differs from the one for an existing folder given by name.
    for (const std::string& noFile : {std::string(), folder_.path()}) {
        EXPECT_FALSE(OutputFile::writeWhole(noFile, "x", error));
        EXPECT_NE(error.find("names no file"), std::string::npos) << error;
    }
    EXPECT_FALSE(OutputFile::writeWhole(folder_.file("missing/sheet.pdf"), "x", error));
    EXPECT_NE(error.find("missing/sheet.pdf: cannot create a temporary file beside it"), std::string::npos) << error;
}

TEST_F(OutputFileTest, ANameThatStopsBeingAFileWhileWritingIsLeftAsItIs) {
    OutputFile file(out_);
    ASSERT_TRUE(file.isOpen()) << file.error();
    ASSERT_TRUE(file.write("%PDF", 4));
    // The pipe appears after the constructor has accepted the name, so only a second check inside
    // commit can catch it. A plain rename would succeed and destroy the pipe.
    ASSERT_EQ(::mkfifo(out_.c_str(), 0600), 0);
    EXPECT_FALSE(file.commit());
    EXPECT_NE(file.error().find("is a named pipe"), std::string::npos) << file.error();
    EXPECT_EQ(fs::symlink_status(out_).type(), fs::file_type::fifo);
    EXPECT_EQ(namesIn(folder_.root()), std::vector<std::string>{"sheet.pdf"});
}

TEST_F(OutputFileTest, ANewNameNeverReplacesAFile) {
    folder_.write("taken.pdf", "someone else's");
    OutputFile file(out_, OutputFile::Placement::UnderNewName);
    ASSERT_TRUE(file.isOpen()) << file.error();
    ASSERT_TRUE(file.write("mine", 4));
    EXPECT_FALSE(file.commitAsNew(folder_.file("taken.pdf")));
    EXPECT_TRUE(file.nameTaken());
    // The refusal leaves the temporary and its bytes usable, so a caller who sees nameTaken can
    // offer another name without writing again.
    ASSERT_TRUE(file.commitAsNew(folder_.file("free.pdf"))) << file.error();
    EXPECT_EQ(contentsOf(folder_.file("taken.pdf")), "someone else's");
    EXPECT_EQ(contentsOf(folder_.file("free.pdf")), "mine");
    EXPECT_EQ(namesIn(folder_.root()), (std::vector<std::string>{"free.pdf", "taken.pdf"}));
}

// Killed runs leave "sheet.pdf.tmp-XXXXXX"; the next run removes those, and
// only those: not a live run's (locked), not one just made (it may not be
// locked yet), not another output's, not a look-alike that is not a file.
TEST_F(OutputFileTest, TheNextRunRemovesOnlyItsOwnDeadLeftovers) {
    folder_.write("sheet.pdf.tmp-dead01", "killed run");
    folder_.write("sheet.pdf.tmp-alive1", "a run still writing");
    folder_.write("sheet.pdf.tmp-young1", "just created");
    folder_.write("other.pdf.tmp-dead02", "another output's");
    // Eight characters follow "tmp-" here, where the pattern has six, as in dead01.
    folder_.write("sheet.pdf.tmp-toolong1", "not our pattern");
    folder_.write("sheet.pdf.bak", "the user's");
    fs::create_directory(folder_.file("sheet.pdf.tmp-folder"));
    // young1 is left out and keeps its fresh time. The others are aged, so that their survival
    // must come from the lock, the name or the type and not from their age.
    for (const char* name : {"sheet.pdf.tmp-dead01", "sheet.pdf.tmp-alive1", "other.pdf.tmp-dead02",
                             "sheet.pdf.tmp-toolong1", "sheet.pdf.bak", "sheet.pdf.tmp-folder"})
        makeOld(folder_.file(name));
    // A flock belongs to the open file description, so another open of the same file conflicts
    // with it even within this process. A read-only descriptor can hold it exclusively, and
    // closing that descriptor drops it.
    const int alive = ::open(folder_.file("sheet.pdf.tmp-alive1").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(alive, LOCK_EX), 0);

    std::string error;
    ASSERT_TRUE(OutputFile::writeWhole(out_, "new", error)) << error;
    ::close(alive);
    EXPECT_EQ(namesIn(folder_.root()),
              (std::vector<std::string>{"other.pdf.tmp-dead02", "sheet.pdf", "sheet.pdf.bak", "sheet.pdf.tmp-alive1",
                                        "sheet.pdf.tmp-folder", "sheet.pdf.tmp-toolong1", "sheet.pdf.tmp-young1"}));
    // Once its writer is gone, the formerly live one goes too.
    EXPECT_EQ(OutputFile::removeStaleTemporaries(out_), 1u);
}

TEST_F(OutputFileTest, TwoRunsAtOnceKeepEachOthersWork) {
    OutputFile first(out_), second(out_);
    ASSERT_TRUE(first.isOpen() && second.isOpen());
    // Even when the first run's temporary looks old, its lock keeps it.
    makeOld(first.temporaryPath());
    EXPECT_EQ(OutputFile::removeStaleTemporaries(out_), 0u);
    ASSERT_TRUE(first.write("one", 3) && second.write("two", 3));
    ASSERT_TRUE(first.commit()) << first.error();
    ASSERT_TRUE(second.commit()) << second.error();
    // Both runs write to temporaries of their own, so the later commit decides the content and
    // neither mixes its bytes into the other's.
    EXPECT_EQ(contentsOf(out_), "two");
    EXPECT_EQ(namesIn(folder_.root()), std::vector<std::string>{"sheet.pdf"});
}

} // namespace
