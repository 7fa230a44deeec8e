/*
 * Checks the conversion of a flat JSON object of texts into an XML plist, first through the
 * library call and then through the built command-line tool. Good input is converted, read back
 * with a separate XML parser and compared with the original pairs, so the tests do not depend on
 * how characters are escaped. Bad input must name the file and line and give no plist. The tool
 * tests add what happens on disk: a failed run leaves an earlier output as it was, and a good one
 * replaces it.
 */
#include "tools/art/StringsConverter.h"
#include "tests/art/ToolRun.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

// What parsePlist could read back. The pairs stay in document order with repeats kept, so
// comparing them also checks order.
struct ParsedPlist {
    bool ok = false;
    // Stays empty unless the metadata holds a format entry whose value is an integer element.
    std::string format;
    Entries data;
};

// A plist pairs a key with the element after it, so this skips text and other nodes in between.
// With no element left it returns a null node, whose name is empty.
pugi::xml_node nextElement(pugi::xml_node node) {
    node = node.next_sibling();
    while (node && node.type() != pugi::node_element) node = node.next_sibling();
    return node;
}

// Reads the plist back the way a conforming XML reader sees it.
ParsedPlist parsePlist(const std::string& text) {
    ParsedPlist parsed;
    pugi::xml_document doc;
    // The extra flag keeps a text made only of whitespace, which pugixml drops by default. The
    // default flags also turn a raw carriage return into a newline, so one survives only if
    // written as a character reference.
    if (!doc.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_ws_pcdata_single)) return parsed;
    // Absent elements give null nodes and loops that run zero times, so ok can be true with
    // nothing read. Callers check format and data as well.
    const pugi::xml_node root = doc.child("plist").child("dict");
    for (pugi::xml_node key = root.child("key"); key; key = key.next_sibling("key")) {
        const pugi::xml_node value = nextElement(key);
        const std::string name = key.text().get();
        if (name == "metadata") {
            for (pugi::xml_node k = value.child("key"); k; k = k.next_sibling("key"))
                if (std::string(k.text().get()) == "format" && std::string(nextElement(k).name()) == "integer")
                    parsed.format = nextElement(k).text().get();
        } else if (name == "data") {
            for (pugi::xml_node k = value.child("key"); k; k = k.next_sibling("key")) {
                const pugi::xml_node v = nextElement(k);
                // A value of another type leaves ok false, though pairs read earlier stay in data.
                if (std::string(v.name()) != "string") return parsed;
                parsed.data.emplace_back(k.text().get(), v.text().get());
            }
        }
    }
    parsed.ok = true;
    return parsed;
}

std::string jsonOf(const Entries& entries) {
    // The ordered variant keeps insertion order; plain nlohmann::json sorts its keys, which would
    // break the comparison with the original list.
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto& [key, value] : entries) object[key] = value;
    return object.dump(2);
}

std::string readFile(const std::filesystem::path& path) {
    // Binary mode avoids newline translation. A missing file reads as empty text.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeFile(const std::filesystem::path& path, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // tool starts.
    std::ofstream(path, std::ios::binary) << text;
}

} // namespace

TEST(StringsConverter, EveryTextSurvivesTheRoundTripThroughXml) {
    // Chosen to break careless escaping. If the ampersand in "&amp; stays literal" were copied as
    // it is, the reader would return "& stays literal"; "]]>" would end a CDATA section early.
    const Entries entries = {
        {"plain", "正在加载"},
        {"ampersand", "爸爸 & 妈妈"},
        {"angle", "<b>不是标签</b>"},
        {"quotes", "他说：\"好\"，'对'"},
        {"cdata_end", "a]]>b"},
        {"entity_lookalike", "&amp; stays literal"},
        {"whitespace", "  leading, tab\there, line\nbreak, cr\rend  "},
        {"four_byte", "笑脸😀和𠀀"},
        {"punctuation", "《隐私政策》…～！"},
        {"empty", ""},
    };
    const art::StringsConversion result = art::StringsConverter::convert(jsonOf(entries), "strings.json");
    ASSERT_TRUE(result.ok) << result.error;
    const ParsedPlist parsed = parsePlist(result.plist);
    ASSERT_TRUE(parsed.ok) << result.plist;
    EXPECT_EQ(parsed.format, "1");
    EXPECT_EQ(parsed.data, entries);
}

TEST(StringsConverter, EmptyObjectGivesAnEmptyDataDictionary) {
    const art::StringsConversion result = art::StringsConverter::convert("{}", "strings.json");
    ASSERT_TRUE(result.ok) << result.error;
    const ParsedPlist parsed = parsePlist(result.plist);
    ASSERT_TRUE(parsed.ok);
    EXPECT_EQ(parsed.format, "1");
    EXPECT_TRUE(parsed.data.empty());
    // The parser gives the same empty list for an absent data dictionary as for an empty one, so
    // the raw text is searched too.
    EXPECT_NE(result.plist.find("<key>data</key>"), std::string::npos);
}

// One rejected input, with the text its message must start with and a part it must contain.
struct BadInput {
    const char* what;
    std::string json;
    std::string expectedLocation;
    std::string expectedReason;
};

TEST(StringsConverter, BadInputIsRejectedWithFileAndLine) {
    const std::vector<BadInput> cases = {
        {"missing colon", "{\n  \"a\": \"x\",\n  \"b\" \"y\"\n}\n", "strings.json:3:", "malformed JSON"},
        {"trailing comma", "{\n  \"a\": \"x\",\n  \"b\": \"y\",\n}\n", "strings.json:4:", "malformed JSON"},
        {"unterminated text", "{\n  \"a\": \"x\n}\n", "strings.json:2:", "malformed JSON"},
        {"invalid UTF-8", "{\n  \"a\": \"ok\",\n  \"b\": \"\xff\xfe\"\n}\n", "strings.json:3:", "malformed JSON"},
        {"number value", "{\n  \"a\": \"x\",\n  \"count\": 3\n}\n", "strings.json:3:", "\"count\" is not text"},
        {"nested value", "{\n  \"a\": {\"b\": \"c\"}\n}\n", "strings.json:2:", "\"a\" is not text"},
        {"key with a space", "{\n  \"ok\": \"x\",\n  \"bad key\": \"y\"\n}\n",
         "strings.json:3:", "not a plain ASCII identifier"},
        {"non-ASCII key", "{\n  \"标题\": \"y\"\n}\n", "strings.json:2:", "not a plain ASCII identifier"},
        {"duplicate key", "{\n  \"a\": \"x\",\n  \"b\": \"y\",\n  \"a\": \"z\"\n}\n",
         "strings.json:4:", "appears twice"},
        {"array at the top", "[\"a\", \"b\"]\n", "strings.json:1:", "top level must be an object"},
        {"control character", "{\n  \"a\": \"x\",\n  \"bell\": \"ring\\u0007\"\n}\n",
         "strings.json:3:", "control character"},
        {"empty file", "", "strings.json:1:", "malformed JSON"},
    };
    for (const BadInput& c : cases) {
        SCOPED_TRACE(c.what);
        const art::StringsConversion result = art::StringsConverter::convert(c.json, "strings.json");
        EXPECT_FALSE(result.ok);
        EXPECT_TRUE(result.plist.empty());
        EXPECT_EQ(result.error.rfind(c.expectedLocation, 0), 0u) << result.error;
        EXPECT_NE(result.error.find(c.expectedReason), std::string::npos) << result.error;
    }
}

TEST(StringsConverterTool, MalformedFileFailsAndLeavesThePreviousOutput) {
    TemporaryFolder folder("strings-converter");
    const std::filesystem::path input = folder.root() / "strings.json";
    const std::filesystem::path output = folder.root() / "strings.plist";
    writeFile(input, "{\n  \"loading\": \"加载中\",\n  \"title\" \"oops\"\n}\n");
    writeFile(output, "previous plist");

    const ToolOutcome outcome = ToolRun::run(QUILLORA_STRINGS_TOOL, {input.string(), output.string()});
    EXPECT_NE(outcome.exitStatus, 0);
    EXPECT_NE(outcome.errorOutput.find(input.string() + ":3:"), std::string::npos) << outcome.errorOutput;
    EXPECT_EQ(readFile(output), "previous plist");
    // Catches a partial or temporary file left beside the two known ones.
    for (const auto& entry : std::filesystem::directory_iterator(folder.root()))
        EXPECT_TRUE(entry.path() == input || entry.path() == output) << "left behind: " << entry.path();
}

TEST(StringsConverterTool, GoodFileReplacesTheOutput) {
    TemporaryFolder folder("strings-converter");
    const std::filesystem::path input = folder.root() / "strings.json";
    const std::filesystem::path output = folder.root() / "strings.plist";
    writeFile(input, "{\n  \"loading\": \"加载中 & 准备\"\n}\n");
    // Old content is in place first, so the test covers overwriting and not just creating.
    writeFile(output, "previous plist");

    const ToolOutcome outcome = ToolRun::run(QUILLORA_STRINGS_TOOL, {input.string(), output.string()});
    ASSERT_EQ(outcome.exitStatus, 0) << outcome.errorOutput;
    // The ampersand makes this more than a copy check: it has to be escaped in the file and come
    // back as one character.
    const ParsedPlist parsed = parsePlist(readFile(output));
    ASSERT_TRUE(parsed.ok);
    EXPECT_EQ(parsed.data, (Entries{{"loading", "加载中 & 准备"}}));
}

TEST(StringsConverterTool, MissingInputIsReportedByName) {
    TemporaryFolder folder("strings-converter");
    const std::filesystem::path input = folder.root() / "absent.json";
    const ToolOutcome outcome =
        ToolRun::run(QUILLORA_STRINGS_TOOL, {input.string(), (folder.root() / "out.plist").string()});
    EXPECT_NE(outcome.exitStatus, 0);
    EXPECT_NE(outcome.errorOutput.find(input.string()), std::string::npos) << outcome.errorOutput;
    // A failed run must not leave an empty or partial output behind.
    EXPECT_FALSE(std::filesystem::exists(folder.root() / "out.plist"));
}
