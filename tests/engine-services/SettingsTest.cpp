#include "engine/services/Settings.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TemporaryFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>

using engine::Settings;

namespace {

// The empty braces are the end-of-stream iterator. A file that cannot be opened reads as an empty
// string.
std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Directory order is unspecified, so the names are sorted. The list holds everything in the
// folder, which lets a comparison catch a leftover temporary file.
std::vector<std::string> entries(const std::string& dir) {
    std::vector<std::string> names;
    for (auto& entry : std::filesystem::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(SettingsTest, ValuesSurviveAReloadAndEachSetIsOnDisk) {
    TemporaryFolder dir;
    auto& settings = Settings::instance();
    settings.load(dir.path());
    EXPECT_EQ(settings.getIntegerForKey("savedItemNo", 1), 1);
    EXPECT_EQ(settings.getStringForKey("searchfont_font_game626"), "");

    settings.setIntegerForKey("savedItemNo", 2);
    settings.setStringForKey("searchfont_font_game626", "字");
    settings.setIntegerForKey("negative", -7);
    auto onDisk = nlohmann::json::parse(readText(dir.file("settings.json")));
    EXPECT_EQ(onDisk["savedItemNo"], 2);
    EXPECT_EQ(onDisk["searchfont_font_game626"], "字");
    EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"settings.json"});

    settings.load(dir.path());
    EXPECT_EQ(settings.getIntegerForKey("savedItemNo", 1), 2);
    EXPECT_EQ(settings.getStringForKey("searchfont_font_game626"), "字");
    EXPECT_EQ(settings.getIntegerForKey("negative"), -7);
    // Compared as parsed JSON, so key order and spacing do not matter.
    EXPECT_EQ(nlohmann::json::parse(settings.toJson()), onDisk);
}

TEST(SettingsTest, BatchReachesTheFileOnceWhenTheOutermostBatchEnds) {
    TemporaryFolder dir;
    auto& settings = Settings::instance();
    settings.load(dir.path());
    settings.setIntegerForKey("itemId_game626", 1);
    const auto onDisk = [&] { return nlohmann::json::parse(readText(dir.file("settings.json"))); };
    {
        Settings::Batch outer(settings);
        {
            Settings::Batch inner(settings);
            settings.setIntegerForKey("itemId_game626", 3);
            settings.setStringForKey("searchfont_font_game626", "永");
        }
        // inner has been destroyed here but outer is still open, so the file is one step behind
        // memory.
        EXPECT_EQ(onDisk()["itemId_game626"], 1) << "an inner batch does not save";
        EXPECT_EQ(settings.getIntegerForKey("itemId_game626"), 3) << "reads see the change at once";
    }
    EXPECT_EQ(onDisk()["itemId_game626"], 3);
    EXPECT_EQ(onDisk()["searchfont_font_game626"], "永");
    settings.setIntegerForKey("itemId_game626", 4);
    EXPECT_EQ(onDisk()["itemId_game626"], 4) << "after the batch every change is saved again";
}

TEST(SettingsTest, WrongTypeReadsAsDefault) {
    TemporaryFolder dir;
    auto& settings = Settings::instance();
    settings.load(dir.path());
    settings.setStringForKey("name", "x");
    settings.setIntegerForKey("count", 3);
    // A key stored with the other type counts as absent; the 3 under "count" is not turned into
    // text.
    EXPECT_EQ(settings.getIntegerForKey("name", 9), 9);
    EXPECT_EQ(settings.getStringForKey("count", "d"), "d");
}

// The copies kept aside, oldest name first: settings.json.bad-<time>[-n].
std::vector<std::string> keptAside(const std::string& dir) {
    std::vector<std::string> contents;
    for (const auto& name : entries(dir)) {
        // Matches at position 0 alone, making this a prefix test. dir and name are joined as they
        // are, so dir must end in '/'.
        if (name.rfind("settings.json.bad-", 0) == 0) contents.push_back(readText(dir + name));
    }
    return contents;
}

TEST(SettingsTest, CorruptFileIsKeptAsideAndDefaultsUsed) {
    // Valid JSON is not enough: an array or a bare string counts as damaged too, since the top
    // level must be an object.
    const char* corrupt[] = {"{\"savedItemNo\": 2", "[1, 2]", "\"text\"", "", "\xff\xfe garbage"};
    for (const char* content : corrupt) {
        TemporaryFolder dir;
        std::ofstream(dir.file("settings.json"), std::ios::binary) << content;
        auto& settings = Settings::instance();
        settings.load(dir.path());
        EXPECT_EQ(settings.getIntegerForKey("savedItemNo", 1), 1) << content;
        EXPECT_EQ(keptAside(dir.path()), std::vector<std::string>{content});
        // load() writes no replacement for the file it moved; the first set call creates a new one
        // and leaves the copy alone.
        EXPECT_FALSE(std::filesystem::exists(dir.file("settings.json"))) << content;
        settings.setIntegerForKey("savedItemNo", 2);
        EXPECT_EQ(nlohmann::json::parse(readText(dir.file("settings.json")))["savedItemNo"], 2);
        EXPECT_EQ(keptAside(dir.path()), std::vector<std::string>{content});
    }
}

TEST(SettingsTest, EveryDamagedFileIsKeptEvenWithinOneSecond) {
    TemporaryFolder dir;
    auto& settings = Settings::instance();
    for (const char* content : {"first {", "second [", "third \""}) {
        std::ofstream(dir.file("settings.json"), std::ios::binary) << content;
        settings.load(dir.path());
    }
    auto kept = keptAside(dir.path());
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"first {", "second [", "third \""}));
}

TEST(SettingsTest, FifoInPlaceOfTheFileDoesNotBlockTheLoad) {
    TemporaryFolder dir;
    // Opening a FIFO for reading waits for a writer, and none exists here, so a plain blocking
    // open in load() would hang the test.
    ASSERT_EQ(::mkfifo(dir.file("settings.json").c_str(), 0644), 0);
    auto& settings = Settings::instance();
    settings.load(dir.path());
    EXPECT_EQ(settings.getIntegerForKey("savedItemNo", 1), 1);
    settings.setIntegerForKey("savedItemNo", 3);
    EXPECT_EQ(nlohmann::json::parse(readText(dir.file("settings.json")))["savedItemNo"], 3);
}

TEST(SettingsTest, EntriesOfOtherTypesAreDroppedOnLoad) {
    TemporaryFolder dir;
    // 1.5, null and the array are neither integer nor string, and 99999999999 does not fit a
    // 32-bit int, so a and b remain.
    std::ofstream(dir.file("settings.json"))
        << R"({"a": 1, "b": "t", "c": [1], "d": 1.5, "e": null, "f": 99999999999})";
    auto& settings = Settings::instance();
    settings.load(dir.path());
    EXPECT_EQ(nlohmann::json::parse(settings.toJson()), nlohmann::json::parse(R"({"a": 1, "b": "t"})"));
    EXPECT_FALSE(std::filesystem::exists(dir.file("settings.json.bad")));
}

TEST(SettingsTest, FailedWriteKeepsOldFileAndInMemoryValueAndIsReported) {
    TemporaryFolder dir;
    auto& settings = Settings::instance();
    settings.load(dir.path());
    std::vector<bool> reported;
    settings.setSaveListener([&](bool saved) { reported.push_back(saved); });
    settings.setIntegerForKey("savedItemNo", 2);
    const std::string before = readText(dir.file("settings.json"));
    {
        FileSizeLimit limit(8);
        settings.setStringForKey("long", std::string(1000, 'x'));
    }
    EXPECT_EQ(settings.getStringForKey("long"), std::string(1000, 'x'));
    EXPECT_EQ(readText(dir.file("settings.json")), before);
    EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"settings.json"});
    // The next write that goes in stores what the failed one could not.
    settings.setIntegerForKey("savedItemNo", 3);
    settings.setSaveListener({});
    EXPECT_EQ(reported, (std::vector<bool>{true, false, true}));
    settings.load(dir.path());
    EXPECT_EQ(settings.getStringForKey("long"), std::string(1000, 'x'));
}

} // namespace

TEST(SettingsTest, AChildsOwnKeysLiveInItsFolderAndTheSharedOnesStayOnTop) {
    TemporaryFolder dir;
    std::filesystem::create_directories(dir.file("child"));
    { std::ofstream(dir.file("settings.json")) << R"({"window_x": 5, "savedItemNo": 1})"; }
    auto& settings = Settings::instance();
    settings.load(dir.path());
    settings.useProfileFolder(dir.file("child"), {"window_x"});
    EXPECT_EQ(settings.getIntegerForKey("window_x"), 5);
    EXPECT_EQ(settings.getIntegerForKey("savedItemNo", 9), 9) << "the first child's choice is not this child's";

    settings.setIntegerForKey("savedItemNo", 2);
    settings.setIntegerForKey("window_x", 6);
    const auto top = nlohmann::json::parse(readText(dir.file("settings.json")));
    const auto own = nlohmann::json::parse(readText(dir.file("child/settings.json")));
    EXPECT_EQ(top, nlohmann::json::parse(R"({"window_x": 6, "savedItemNo": 1})"));
    EXPECT_EQ(own, nlohmann::json::parse(R"({"savedItemNo": 2})"));
    EXPECT_EQ(nlohmann::json::parse(settings.toJson()), nlohmann::json::parse(R"({"window_x": 6, "savedItemNo": 2})"));

    // The top folder as the child's own: one file, everything in it.
    settings.load(dir.path());
    settings.useProfileFolder(dir.path(), {"window_x"});
    EXPECT_EQ(settings.getIntegerForKey("savedItemNo"), 1);
    settings.setIntegerForKey("savedItemNo", 3);
    EXPECT_EQ(nlohmann::json::parse(readText(dir.file("settings.json")))["savedItemNo"], 3);
    EXPECT_EQ(nlohmann::json::parse(readText(dir.file("child/settings.json")))["savedItemNo"], 2);
}
