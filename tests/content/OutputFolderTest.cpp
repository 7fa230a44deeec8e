// A content tool writing into a folder that was removed (rm -rf build/package)
// creates it instead of failing; a folder that cannot be made is named.
#include "tools/contentlib/CommandLine.h"

#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

namespace {
char arg0[] = "tool";
char outOption[] = "--out";
} // namespace

TEST(OutputFolder, TheFolderOfAnOutputIsCreatedWithItsParents) {
    TemporaryFolder folder{"output-folder"};
    std::string out = folder.file("package/fonts/kt.ttf");
    char* argv[] = {arg0, outOption, out.data()};
    EXPECT_EQ(content::CommandLine(3, argv).output("out"), out);
    EXPECT_TRUE(std::filesystem::is_directory(folder.file("package/fonts")));
    EXPECT_FALSE(std::filesystem::exists(out)) << "only the folder is made";

    std::string error;
    EXPECT_TRUE(content::createOutputFolder("plain-name.txt", error)) << "the working folder is there";
    EXPECT_TRUE(error.empty());
}

TEST(OutputFolder, AFolderThatCannotBeMadeIsNamed) {
    TemporaryFolder folder{"output-folder"};
    folder.write("taken", "a file where the folder should go");
    std::string out = folder.file("taken/books.plist");
    std::string error;
    EXPECT_FALSE(content::createOutputFolder(out, error));
    EXPECT_NE(error.find(folder.file("taken")), std::string::npos) << error;
    char* argv[] = {arg0, outOption, out.data()};
    EXPECT_THROW(content::CommandLine(3, argv).output("out"), std::runtime_error);
}
