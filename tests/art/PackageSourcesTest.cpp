// The hand-written sources of the entry-scene package: every manifest line
// expands, every file the entry scenes name has a recipe, every text they
// look up is there. These run without the generated package.

#include "scenes/entry/PreloadImages.h"
#include "tools/art/StringsConverter.h"
#include "tools/art/SvgTemplate.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <vector>

namespace {

const std::filesystem::path kPackage = std::filesystem::path(QUILLORA_SOURCE_DIR) / "package";

// One rendering job of images.txt: the output image, the template it is made from and the values
// filled into that template.
struct ManifestLine {
    // Counted from 1 and including comments and blank lines, so a failure message points at the
    // line an editor shows.
    int lineNumber = 0;
    std::string png;
    std::string templateName;
    std::map<std::string, std::string> parameters;
};

// Splits each line at white space into output name, template name and then any number of
// parameters, so a parameter value can't contain a space. A file that can't be opened gives an
// empty list, not an error.
std::vector<ManifestLine> readManifest() {
    std::vector<ManifestLine> lines;
    std::ifstream in(kPackage / "art" / "images.txt");
    std::string text;
    int number = 0;
    while (std::getline(in, text)) {
        ++number;
        std::istringstream fields(text);
        ManifestLine line;
        line.lineNumber = number;
        // A blank line fails the read and a comment starts with #; both are skipped after they
        // were counted.
        if (!(fields >> line.png) || line.png[0] == '#') continue;
        fields >> line.templateName;
        std::string parameter;
        while (fields >> parameter) {
            // Only the first equals sign splits, so a=b=c gives a the value b=c. A parameter
            // without one is stored under its whole text with an empty value, and a repeated name
            // keeps the last value.
            const size_t equals = parameter.find('=');
            line.parameters[parameter.substr(0, equals)] =
                equals == std::string::npos ? "" : parameter.substr(equals + 1);
        }
        lines.push_back(line);
    }
    return lines;
}

// Lines are kept exactly as written, so a trailing space would make a name differ. Repeated lines
// fold into one, and an unreadable file gives an empty set.
std::set<std::string> readLines(const std::filesystem::path& path) {
    std::set<std::string> lines;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line))
        if (!line.empty()) lines.insert(line);
    return lines;
}

// Everything the loading, menu, module selection and feedback scenes name.
std::vector<std::string> entrySceneFiles() {
    // The preloaded images come from the program's own list, so a new one is checked without a
    // change here. The names below are kept by hand and must be extended when a scene uses another
    // file.
    std::vector<std::string> files = PreloadImages::names();
    const std::vector<std::string> others = {
        "btn_fallback4.png",
        "comment_showbtn.png",
        "gate1.png",
        "gate2.png",
        "bgmusic_menu.mp3",
        "bgmusic_gate.mp3",
        "bgmusic_game560_gate.mp3",
        "ef_btn.mp3",
        "ef_clock.mp3",
        "ef_gamebtn.mp3",
        "ef_wrong.mp3",
        "comment_bg.png",
        "comment_title.png",
        "comment_editbox_bg.png",
        "comment_btn_commit.png",
        "comment_btn_cancel.png",
        "comment_dialog_bg.png",
        "comment_btn_back.png",
        "comment_tip_bg.png",
    };
    files.insert(files.end(), others.begin(), others.end());
    return files;
}

} // namespace

TEST(PackageSources, EveryManifestLineExpandsWithItsParameters) {
    const std::vector<ManifestLine> manifest = readManifest();
    // An empty manifest would let the loop below pass without checking anything.
    ASSERT_FALSE(manifest.empty());
    std::set<std::string> outputs;
    for (const ManifestLine& line : manifest) {
        SCOPED_TRACE("images.txt:" + std::to_string(line.lineNumber) + " " + line.png);
        // insert reports false for a name already present, which means two lines would write the
        // same image.
        EXPECT_TRUE(outputs.insert(line.png).second) << "rendered twice";
        EXPECT_EQ(std::filesystem::path(line.png).extension(), ".png");
        // Each template is expanded with the parameters of its own line only, so one shared by
        // several lines is tried once for each of them.
        const art::ExpandedTemplate expanded =
            art::SvgTemplate::expandFile((kPackage / "art" / line.templateName).string(), line.parameters);
        EXPECT_TRUE(expanded.ok) << expanded.error;
    }
}

// Images need a line in images.txt, and every other file counts as a sound: ef_btn.mp3 needs
// sound/ef_btn.sh. Both kinds must also stand in required-files.txt.
TEST(PackageSources, EveryEntrySceneFileIsListedAndHasARecipe) {
    const std::set<std::string> required = readLines(kPackage / "required-files.txt");
    std::set<std::string> rendered;
    for (const ManifestLine& line : readManifest()) rendered.insert(line.png);
    for (const std::string& file : entrySceneFiles()) {
        SCOPED_TRACE(file);
        EXPECT_TRUE(required.count(file)) << "missing from required-files.txt";
        if (std::filesystem::path(file).extension() == ".png")
            EXPECT_TRUE(rendered.count(file)) << "no line in images.txt";
        else
            EXPECT_TRUE(
                std::filesystem::exists(kPackage / "sound" / (std::filesystem::path(file).stem().string() + ".sh")))
                << "no sound recipe";
    }
}

TEST(PackageSources, EveryEntrySceneTextIsPresentAndConverts) {
    std::ifstream in(kPackage / "strings.json");
    std::ostringstream text;
    text << in.rdbuf();
    const art::StringsConversion conversion = art::StringsConverter::convert(text.str(), "package/strings.json");
    ASSERT_TRUE(conversion.ok) << conversion.error;

    // The JSON is parsed here on its own, apart from the converter, so the keys are checked in the
    // source text itself. The parser throws on malformed input, which also fails the test.
    const nlohmann::json strings = nlohmann::json::parse(text.str());
    std::vector<std::string> keys = {
        "loading",      "yszc_yyxy_title", "yszc_yyxy_content",      "yszc_yyxy_dianjichakan",   "yszc_title",
        "yszc_yyxy_ji", "yhxy_title",      "second_yszc_yhxy_title", "second_yszc_yyxy_content", "shizibiao",
        "xiezibiao",    "please_input",
    };
    // Adds book1_name to book12_name.
    for (int book = 1; book <= 12; ++book) keys.push_back("book" + std::to_string(book) + "_name");
    for (const std::string& key : keys) {
        SCOPED_TRACE(key);
        // Must stop the test on a missing key: strings is const, and indexing a const JSON object
        // with an absent key is undefined.
        ASSERT_TRUE(strings.contains(key));
        EXPECT_FALSE(strings[key].get<std::string>().empty());
    }
}

// A parent reads in the privacy policy what the program keeps and where:
// every file it writes into the data folder is named there.
TEST(PackageSources, ThePrivacyPolicyNamesEveryFileKept) {
    std::ifstream in(kPackage / "html/yszc/yszc_quilloratrace.html");
    std::ostringstream text;
    text << in.rdbuf();
    // A file the program newly keeps has to be added to this list as well as to the policy page.
    for (const char* file : {"settings.json", "user_record.db3", "image_", "profiles.txt", "profiles/"}) {
        SCOPED_TRACE(file);
        // The name must directly follow an opening code tag, but what comes after it is free, so
        // "image_" also matches a longer file name.
        EXPECT_NE(text.str().find(std::string("<code>") + file), std::string::npos);
    }
}

TEST(PackageSources, ConsentPagesAreShipped) {
    for (const char* page : {"html/yszc/yszc_quilloratrace.html", "html/yhxy/yhxy_quilloratrace.html"}) {
        SCOPED_TRACE(page);
        std::ifstream in(kPackage / page);
        std::ostringstream text;
        text << in.rdbuf();
        // Matched letter for letter, so other spacing or quoting of the tag fails. A page that
        // can't be opened reads as empty and fails here, although the next check would pass.
        EXPECT_NE(text.str().find("<meta charset=\"utf-8\">"), std::string::npos);
        // Searches the whole page, so even a web address in the visible text or an http-equiv
        // attribute fails.
        EXPECT_EQ(text.str().find("http"), std::string::npos) << "the pages must work offline";
    }
}
