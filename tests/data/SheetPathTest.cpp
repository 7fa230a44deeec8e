// A row's stored path leads only to a sheet's name directly in the folder,
// never along the path itself.
#include "data/SheetPath.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// The test creates no files, so the answer has to come from the text alone. A trailing slash
// leaves an empty last part, which gives an empty name even though a sheet's name stands before
// it.
TEST(SheetPath, OnlyTheLastPartCountsAndItMustBeASheetsName) {
    const std::pair<const char*, const char*> cases[] = {
        {"image_1_2.png", "image_1_2.png"},
        {"/home/before/quillora/image_1798156800_17.png", "image_1798156800_17.png"},
        {"relv/image_1_2.png", "image_1_2.png"},
        {"/data/../../etc/image_1_2.png", "image_1_2.png"},
        {"/data/image_1_2.png/", ""},
        {"/data/user_record.db3", ""},
        {"/data/image_1_2.png.row.json", ""},
        {"/data/image_a_2.png", ""},
        {"/data/image_1_2.PNG", ""},
        {"", ""},
    };
    for (const auto& [stored, name] : cases) EXPECT_EQ(SheetPath::sheetNameOf(stored), name) << stored;
}

TEST(SheetPath, ASheetIsARegularFileDirectlyInTheFolder) {
    TemporaryFolder folder("sheet-path");
    folder.write("image_1_1.png", "x");
    folder.write("sub/image_1_2.png", "x");
    // The link points at a regular file, so a check that followed links would accept it; the
    // expected empty name needs the link itself examined.
    std::filesystem::create_symlink(folder.file("image_1_1.png"), folder.file("image_1_3.png"));
    // The name is a valid sheet's name, so only the check of the file type can turn this one down.
    std::filesystem::create_directory(folder.file("image_1_4.png"));
    const std::pair<const char*, const char*> cases[] = {
        {"/elsewhere/image_1_1.png", "image_1_1.png"},
        {"/elsewhere/image_1_2.png", ""}, // only in a subfolder
        {"/elsewhere/image_1_3.png", ""}, // a link
        {"/elsewhere/image_1_4.png", ""}, // a folder
        {"/elsewhere/image_1_5.png", ""},
    };
    for (const auto& [stored, name] : cases) {
        EXPECT_EQ(SheetPath::nameInFolder(folder.path(), stored), name) << stored;
        EXPECT_EQ(SheetPath::nameInFolder(folder.root().string(), stored), name) << stored << " (no slash)";
        // A refused row must give an empty path, not the folder's own. Otherwise exactly one slash
        // joins folder and name, whether or not the folder was passed with one.
        const std::string file = *name == '\0' ? "" : folder.root().string() + "/" + name;
        EXPECT_EQ(SheetPath::fileInFolder(folder.root().string(), stored), file) << stored << " (no slash)";
        EXPECT_EQ(SheetPath::fileInFolder(folder.root().string() + "/", stored), file) << stored;
    }
}

TEST(SheetPath, AFolderIsMadeAbsoluteAndEndsInASlash) {
    const std::string here = std::filesystem::current_path().string();
    EXPECT_EQ(SheetPath::absoluteFolder("relv"), here + "/relv/");
    EXPECT_EQ(SheetPath::absoluteFolder("./relv/"), here + "/relv/");
    // The "." drops out and "b/.." cancels, leaving /a/c, which then gets its slash.
    EXPECT_EQ(SheetPath::absoluteFolder("/a/./b/../c"), "/a/c/");
    EXPECT_EQ(SheetPath::absoluteFolder("/a/c/"), "/a/c/");
}

} // namespace
