/*
 * Checks which property list files the shared configuration accepts and how their texts combine.
 * Each test writes small files to a temporary folder, loads them through the singleton and looks
 * values up by key. Because that object outlives the tests, they clear it before use and again at
 * the end.
 */
#include "engine/services/Configuration.h"
#include "engine/services/Files.h"
#include "tests/support/TemporaryFolder.h"

#include <fstream>
#include <gtest/gtest.h>

using engine::Configuration;
using engine::Value;

namespace {

std::string plist(const std::string& body) {
    return "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>" + body + "</dict></plist>";
}

const std::string kData = "<key>data</key><dict><key>loading</key><string>加载中</string></dict>";

TEST(ConfigurationTest, FormatRulesDecideWhetherTextsAreMerged) {
    struct Case {
        const char* what;
        std::string text;
        bool merged;
    };
    // A file is merged only if metadata is a dict whose format is the integer 1 and data is a
    // dict. Each refused case breaks one of these conditions or the XML itself, so a failure
    // points to a single rule.
    const Case cases[] = {
        {"format 1 with data", plist("<key>metadata</key><dict><key>format</key><integer>1</integer></dict>" + kData),
         true},
        {"format 2", plist("<key>metadata</key><dict><key>format</key><integer>2</integer></dict>" + kData), false},
        {"format as text", plist("<key>metadata</key><dict><key>format</key><string>1</string></dict>" + kData), false},
        {"no format", plist("<key>metadata</key><dict></dict>" + kData), false},
        {"no metadata", plist(kData), false},
        {"metadata not a dict", plist("<key>metadata</key><integer>1</integer>" + kData), false},
        {"no data", plist("<key>metadata</key><dict><key>format</key><integer>1</integer></dict>"), false},
        {"data not a dict",
         plist("<key>metadata</key><dict><key>format</key><integer>1</integer></dict>"
               "<key>data</key><array/>"),
         false},
        {"malformed file", "<plist><dict><key>metadata</key>", false},
    };
    TemporaryFolder dir;
    auto& config = Configuration::instance();
    for (const auto& c : cases) {
        // Without this, the text merged by the first case would still be found after the refused
        // files that follow.
        config.clear();
        const std::string path = dir.file("strings.plist");
        std::ofstream(path, std::ios::trunc) << c.text;
        EXPECT_EQ(config.loadConfigFile(path), c.merged) << c.what;
        // A refused file must leave nothing behind: the missing key reads as an empty string.
        EXPECT_EQ(config.getValue("loading").asString(), c.merged ? "加载中" : "") << c.what;
    }
    config.clear();
}

TEST(ConfigurationTest, LaterFilesMergeOverEarlierOnes) {
    TemporaryFolder dir;
    auto& config = Configuration::instance();
    config.clear();
    config.setValue("kept", Value("old"));
    std::ofstream(dir.file("a.plist")) << plist("<key>metadata</key><dict><key>format</key><integer>1</integer></dict>"
                                                "<key>data</key><dict><key>x</key><string>1</string>"
                                                "<key>y</key><string>2</string></dict>");
    std::ofstream(dir.file("b.plist")) << plist("<key>metadata</key><dict><key>format</key><integer>1</integer></dict>"
                                                "<key>data</key><dict><key>y</key><string>3</string></dict>");
    ASSERT_TRUE(config.loadConfigFile(dir.file("a.plist")));
    // The first file sets x to 1 and y to 2, the second only y to 3. The result is x = 1 and y =
    // 3, and "kept", set by hand before both, survives.
    ASSERT_TRUE(config.loadConfigFile(dir.file("b.plist")));
    EXPECT_EQ(config.getValue("x").asString(), "1");
    EXPECT_EQ(config.getValue("y").asString(), "3");
    EXPECT_EQ(config.getValue("kept").asString(), "old");
    EXPECT_EQ(config.getValue("absent", Value("dflt")).asString(), "dflt");
    // The default passed one line earlier was only returned, not stored, so the key is still null.
    EXPECT_TRUE(config.getValue("absent").isNull());
    config.clear();
}

} // namespace
