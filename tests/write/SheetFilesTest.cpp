// Sheet names never collide, and only regular files of a sheet's name
// directly in the writable directory are ever treated as sheets (shown or
// deleted), whatever folder a database row names.

#include "app/SheetFiles.h"
#include "engine/services/Files.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace {

TEST(SheetName, ADrawnNumberThatIsTakenIsDrawnAgainAndNamesKeepTheirForm) {
    struct Case {
        const char* what;
        long long seconds;
        std::set<std::string> taken;
        std::vector<int> draws;
        const char* expected;
    };
    // Takes the numbers 1 to 100 for second 7, so that the last case finds no free name among
    // them.
    std::set<std::string> allHundred;
    for (int n = 1; n <= 100; ++n) allHundred.insert("image_7_" + std::to_string(n) + ".png");
    const Case cases[] = {
        {"free at once", 1735000000, {}, {42}, "image_1735000000_42.png"},
        {"two saves in one second", 1735000000, {"image_1735000000_42.png"}, {42, 42, 9}, "image_1735000000_9.png"},
        {"seconds past 32 bits", 4102444800LL, {}, {1}, "image_4102444800_1.png"},
        {"every number of the second taken", 7, allHundred, {5}, "image_7_101.png"},
    };
    for (const Case& c : cases) {
        size_t next = 0;
        // Replays the listed draws and then repeats the last one: {42, 42, 9} gives 42, 42, 9, 9
        // and so on. With {5} each draw is taken, so image_7_101.png can only come from a way out
        // other than drawing.
        auto draw = [&] { return c.draws[std::min(next++, c.draws.size() - 1)]; };
        auto taken = [&](const std::string& name) { return c.taken.count(name) > 0; };
        EXPECT_EQ(SheetFiles::sheetName(c.seconds, draw, taken), c.expected) << c.what;
    }
}

TEST(SheetFiles, OnlyRegularSheetFilesDirectlyInTheWritableDirectoryAreSheets) {
    TemporaryFolder root("sheet-files");
    const std::string data = root.file("data");
    std::filesystem::create_directories(data + "/sub");
    engine::Files::instance().setWritablePath(data);
    root.write("data/image_1_1.png", "x");
    root.write("data/image_1_3.png", "x");
    root.write("data/user_record.db3", "records");
    root.write("data/sub/image_1_2.png", "x");
    root.write("elsewhere/image_1_3.png", "the folder the records were copied from");
    root.write("outside.png", "x");
    std::filesystem::create_symlink(root.file("outside.png"), data + "/image_7_7.png");
    std::filesystem::create_directory(data + "/image_8_8.png");

    struct Case {
        std::string path;
        bool sheet;
    };
    const Case cases[] = {
        {data + "/image_1_1.png", true},
        // A row of a copied or moved folder: the sheet of that name here.
        {root.file("elsewhere/image_1_3.png"), true},
        {data + "/sub/image_1_2.png", false}, // not directly in the folder: nothing of ours
        {data + "/../outside.png", false},
        {data + "/user_record.db3", false}, // never a sheet, whatever a row says
        {data + "/image_7_7.png", false},   // a link, not a regular file
        {data + "/image_8_8.png", false},
        {data + "/image_9_9.png", false},
        {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SheetFiles::isSheetFile(c.path), c.sheet) << c.path;
        EXPECT_EQ(SheetFiles::removeSheet(c.path), c.sheet) << c.path;
    }
    EXPECT_FALSE(std::filesystem::exists(data + "/image_1_1.png"));
    EXPECT_FALSE(std::filesystem::exists(data + "/image_1_3.png"));
    for (const std::string& kept : {root.file("elsewhere/image_1_3.png"), data + "/sub/image_1_2.png",
                                    data + "/user_record.db3", root.file("outside.png")})
        EXPECT_TRUE(std::filesystem::exists(kept)) << kept;
    EXPECT_TRUE(std::filesystem::is_symlink(data + "/image_7_7.png"));
    EXPECT_TRUE(std::filesystem::is_directory(data + "/image_8_8.png"));
}

} // namespace
