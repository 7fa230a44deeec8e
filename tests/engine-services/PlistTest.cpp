/*
 * Feeds property-list text to engine::Plist and checks the values it builds, the input it refuses
 * and the nesting depth it tolerates. Most cases give only the part under test and let wrap() add
 * the XML header, DOCTYPE and root element; the unwrapped ones test what happens when those are
 * wrong or absent. Parsing yields either a map of values or nothing plus a reason in the error
 * string, and the tests check that reason along with the refusal.
 */
#include "engine/base/Plist.h"

#include <gtest/gtest.h>

using engine::Plist;
using engine::Value;

namespace {

// Passes the length along, so text with a zero byte inside reaches the parser whole.
std::optional<engine::ValueMap> parseDict(const std::string& text, std::string& error) {
    return Plist::parseDictionary(text.data(), text.size(), error);
}

std::string wrap(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//x//DTD PLIST 1.0//EN\" \"x.dtd\">\n"
           "<plist version=\"1.0\">" +
           body + "</plist>";
}

TEST(PlistTest, ReadsEveryValueKind) {
    std::string error;
    auto map = parseDict(wrap(R"(<dict>
        <key>text</key><string>汉字 &amp; more</string>
        <key>empty</key><string/>
        <key>int</key><integer> -42 </integer>
        <key>real</key><real>2.5</real>
        <key>yes</key><true/>
        <key>no</key><false/>
        <key>when</key><date>2024-03-05T09:07:00Z</date>
        <key>blob</key><data>aGk=
        </data>
        <key>list</key><array><integer>1</integer><string>two</string><array/></array>
        <key>inner</key><dict><key>k</key><string>v</string></dict>
    </dict>)"),
                         error);
    ASSERT_TRUE(map) << error;
    EXPECT_EQ(map->at("text"), Value("汉字 & more"));
    EXPECT_EQ(map->at("empty"), Value(""));
    // The blanks around -42 are dropped before the number is read, while "12x" below is refused.
    EXPECT_EQ(map->at("int"), Value(int64_t{-42}));
    EXPECT_EQ(map->at("real"), Value(2.5));
    EXPECT_EQ(map->at("yes"), Value(true));
    EXPECT_EQ(map->at("no"), Value(false));
    // A date stays the text it was; it gets no type of its own.
    EXPECT_EQ(map->at("when"), Value("2024-03-05T09:07:00Z"));
    // The data element is decoded from base64, and the line break before its closing tag is
    // skipped.
    EXPECT_EQ(map->at("blob"), Value("hi"));
    const auto& list = map->at("list").asValueVector();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[1], Value("two"));
    // An empty array element is still a vector, not a null value.
    EXPECT_EQ(list[2].getType(), Value::Type::Vector);
    EXPECT_EQ(map->at("inner").asValueMap().at("k"), Value("v"));
}

TEST(PlistTest, LaterDuplicateKeyWins) {
    std::string error;
    auto map = parseDict(wrap("<dict><key>a</key><integer>1</integer><key>a</key><integer>2</integer></dict>"), error);
    ASSERT_TRUE(map) << error;
    EXPECT_EQ(map->at("a").asInt(), 2);
}

TEST(PlistTest, MalformedInputsAreRejectedWithAReason) {
    struct Case {
        const char* what;
        std::string text;
    };
    // wrap() puts 118 characters before the body, so cutting at 120 leaves a document that ends in
    // "<d", inside the opening dict tag. The last case needs its length of 11 to keep the zero
    // byte. The nested error shows that a fault deep inside discards the whole result, not just
    // the inner dictionary.
    const Case cases[] = {
        {"empty file", ""},
        {"not XML", "hello world"},
        {"truncated", wrap("<dict><key>a</key><string>x</string>").substr(0, 120)},
        {"unclosed element", "<plist><dict><key>a</key><string>x</dict></plist>"},
        {"no plist root", "<dict><key>a</key><string>x</string></dict>"},
        {"empty plist", wrap("")},
        {"root is an array", wrap("<array><string>x</string></array>")},
        {"root is a string", wrap("<string>x</string>")},
        {"key without value", wrap("<dict><key>a</key></dict>")},
        {"value without key", wrap("<dict><string>x</string></dict>")},
        {"unknown element", wrap("<dict><key>a</key><blob>1</blob></dict>")},
        {"bad integer", wrap("<dict><key>a</key><integer>12x</integer></dict>")},
        {"empty integer", wrap("<dict><key>a</key><integer></integer></dict>")},
        {"integer overflow", wrap("<dict><key>a</key><integer>99999999999999999999999</integer></dict>")},
        {"bad real", wrap("<dict><key>a</key><real>1.2.3</real></dict>")},
        {"bad base64", wrap("<dict><key>a</key><data>@@@</data></dict>")},
        {"nested error", wrap("<dict><key>a</key><array><dict><key>b</key></dict></array></dict>")},
        {"binary junk", std::string("bplist00\0\x01\x02", 11)},
    };
    for (const auto& c : cases) {
        // Fresh for each case, so a message left from the previous one cannot satisfy the check.
        std::string error;
        EXPECT_FALSE(parseDict(c.text, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

TEST(PlistTest, DeepNestingIsRefusedNotOverflowed) {
    // A parser that recurses per element without a limit could run out of stack at this depth and
    // crash; a refusal that mentions nesting is wanted instead.
    std::string deep;
    for (int i = 0; i < 100000; ++i) deep += "<array>";
    for (int i = 0; i < 100000; ++i) deep += "</array>";
    std::string error;
    // The temporary strings live until the full expression ends, so the pointer stays valid for
    // the call, and both calls to wrap() give the same length.
    EXPECT_FALSE(Plist::parse(wrap(deep).data(), wrap(deep).size(), error));
    EXPECT_NE(error.find("nesting"), std::string::npos) << error;

    // The other side of the limit: 50 arrays inside a dictionary must still parse.
    std::string ok = "<dict><key>a</key>";
    for (int i = 0; i < 50; ++i) ok += "<array>";
    for (int i = 0; i < 50; ++i) ok += "</array>";
    ok += "</dict>";
    EXPECT_TRUE(parseDict(wrap(ok), error)) << error;
}

} // namespace
