/*
 * Checks how SVG templates are filled in: placeholders take escaped parameter values or a
 * fallback, and fragments are pasted from a folder. The fixture writes three small fragments, and
 * two tables of cases run against them, one for exact results and one for error messages. A last
 * test covers a template file that does not exist.
 */
#include "tools/art/SvgTemplate.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <vector>

namespace {

using Parameters = std::map<std::string, std::string>;

// GoogleTest builds a new fixture for each test, so each starts with its own freshly written
// fragments.
class FragmentFolder : public ::testing::Test {
protected:
    void SetUp() override {
        // The fallback lets this fragment expand with no parameters, while a caller's colour still
        // reaches it.
        write("_plate.svg", "<rect fill=\"{{colour|#fff}}\"/>");
        write("_outer.svg", "<g>{{>_plate.svg}}</g>");
        // Includes itself, so expansion ends only because nesting has a limit.
        write("_loop.svg", "{{>_loop.svg}}");
    }
    void write(const std::string& name, const std::string& text) { folder_.write(name, text); }
    art::ExpandedTemplate expand(const std::string& text, const Parameters& parameters) {
        // The text is passed in directly and no t.svg is written; fragments are looked up in the
        // temporary folder.
        return art::SvgTemplate::expand(text, "t.svg", folder_.root().string(), parameters);
    }

    TemporaryFolder folder_{"svg-template"};
};

struct Expansion {
    const char* what;
    std::string text;
    Parameters parameters;
    std::string expected;
};

// One input that must fail, with a piece of the message that identifies the reason.
struct Failure {
    const char* what;
    std::string text;
    Parameters parameters;
    std::string expectedMessagePart;
};

} // namespace

TEST_F(FragmentFolder, PlaceholdersAndFragmentsExpand) {
    // Nested case: _outer.svg gives a g element around {{>_plate.svg}}, which expands in turn with
    // the fallback #fff. An empty fallback, {{x|}}, is valid and gives nothing, unlike {{label}}
    // without a value, which is an error.
    const std::vector<Expansion> cases = {
        {"no placeholders", "<svg/>", {}, "<svg/>"},
        {"parameter", "<text>{{label}}</text>", {{"label", "同意"}}, "<text>同意</text>"},
        {"same parameter twice", "{{a}}-{{a}}", {{"a", "7"}}, "7-7"},
        {"fallback used", "r={{r|12}}", {}, "r=12"},
        {"fallback overridden", "r={{r|12}}", {{"r", "30"}}, "r=30"},
        {"empty fallback", "[{{x|}}]", {}, "[]"},
        {"value is escaped", "<text>{{label}}</text>", {{"label", "<&\"'>"}}, "<text>&lt;&amp;&quot;&apos;&gt;</text>"},
        {"fragment pasted", "<svg>{{>_plate.svg}}</svg>", {}, "<svg><rect fill=\"#fff\"/></svg>"},
        {"fragment sees the parameters", "{{>_plate.svg}}", {{"colour", "#f00"}}, "<rect fill=\"#f00\"/>"},
        {"nested fragments", "{{>_outer.svg}}", {}, "<g><rect fill=\"#fff\"/></g>"},
    };
    for (const Expansion& c : cases) {
        SCOPED_TRACE(c.what);
        const art::ExpandedTemplate result = expand(c.text, c.parameters);
        ASSERT_TRUE(result.ok) << result.error;
        EXPECT_EQ(result.svg, c.expected);
    }
}

TEST_F(FragmentFolder, MistakesAreReportedWithTheTemplateName) {
    // The unused-parameter case also supplies the correct label, so the misspelt one is the only
    // thing wrong. In the last case the hex escape ends before y, which is not a hex digit, so the
    // value is x, byte 1, y.
    const std::vector<Failure> cases = {
        {"missing parameter", "<text>{{label}}</text>", {}, "label is required"},
        {"unused parameter (a typo in the manifest)",
         "<text>{{label}}</text>",
         {{"label", "a"}, {"lable", "b"}},
         "lable is not used"},
        {"unterminated placeholder", "<text>{{label</text>", {{"label", "a"}}, "unterminated"},
        {"fragment outside the folder", "{{>../etc/passwd}}", {}, "must be a file name"},
        {"absolute fragment", "{{>/etc/passwd}}", {}, "must be a file name"},
        {"missing fragment", "{{>_absent.svg}}", {}, "_absent.svg: cannot be read"},
        {"fragment including itself", "{{>_loop.svg}}", {}, "nested too deeply"},
        {"control character in a value", "{{a}}", {{"a", std::string("x\x01y")}}, "control character"},
    };
    for (const Failure& c : cases) {
        SCOPED_TRACE(c.what);
        const art::ExpandedTemplate result = expand(c.text, c.parameters);
        EXPECT_FALSE(result.ok);
        // Matches part of the message, so the wording around it can change freely.
        EXPECT_NE(result.error.find(c.expectedMessagePart), std::string::npos) << result.error;
    }
}

TEST(SvgTemplateFile, MissingTemplateIsReportedByPath) {
    const art::ExpandedTemplate result = art::SvgTemplate::expandFile("/nonexistent/quillora/x.svg", {});
    EXPECT_FALSE(result.ok);
    // The full path is expected, so a bad manifest entry can be traced to the file it asked for.
    EXPECT_NE(result.error.find("/nonexistent/quillora/x.svg"), std::string::npos);
}
