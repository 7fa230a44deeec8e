// Pronunciation files: names from the catalogue, one stored copy per
// syllable, links per position, synthesis for missing or broken recordings.

#include "tools/fayin/RecordingSet.h"
#include "tests/support/TemporaryFolder.h"
#include "tools/contentlib/ContentError.h"
#include "tools/contentlib/FlatPlist.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

content::FlatPlist smallCatalogue() {
    content::FlatPlist p;
    p.setInteger("b1_szb_catalog_num", 3);
    // With lessons 1 and 2 empty, the first position comes from lesson 3, so its name
    // "b1_szb3_1.mp3" shows that the lesson number is kept and not counted afresh.
    p.setInteger("b1_szb_catalog_1_num", 0);
    p.setInteger("b1_szb_catalog_2_num", 0);
    p.setInteger("b1_szb_catalog_3_num", 2);
    p.setText("b1_szb_cn_3_1", "女");
    p.setText("b1_szb_py_3_1", "nǚ");
    p.setText("b1_szb_cn_3_2", "行");
    p.setText("b1_szb_py_3_2", "xíng");
    p.setInteger("b1_xzb_catalog_num", 1);
    p.setInteger("b1_xzb_catalog_1_num", 1);
    p.setText("b1_xzb_cn_1_1", "绿");
    p.setText("b1_xzb_py_1_1", "lǜ");
    return p;
}

void writeFile(const fs::path& path, const std::string& data) {
    std::ofstream(path, std::ios::binary) << data;
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Equal inodes on one file system mean one stored file under two names, which equal content alone
// could not prove, since a second copy would read the same. stat follows symbolic links, so a link
// of either kind passes.
ino_t inodeOf(const fs::path& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_ino;
}

TEST(RecordingSet, NamesEveryPositionAfterItsBookTableLessonAndCharacter) {
    const auto positions = content::RecordingSet::positions(smallCatalogue(), "books.plist");
    ASSERT_EQ(positions.size(), 3u);
    EXPECT_EQ(positions[0].fileName, "b1_szb3_1.mp3");
    EXPECT_EQ(positions[0].syllable, "nv3");
    EXPECT_EQ(positions[1].fileName, "b1_szb3_2.mp3");
    EXPECT_EQ(positions[2].fileName, "b1_xzb1_1.mp3");
    EXPECT_EQ(positions[2].syllable, "lv4");
}

TEST(RecordingSet, APositionWithoutAReadingStopsTheBuild) {
    auto catalogue = smallCatalogue();
    catalogue.setText("b1_szb_py_3_2", "");
    EXPECT_THROW(content::RecordingSet::positions(catalogue, "books.plist"), content::ContentError);
}

TEST(RecordingSet, LinksPositionsToOneCopyPerSyllableAndSynthesisesTheRest) {
    const TemporaryFolder folder("recording-set");
    const fs::path& root = folder.root();
    fs::create_directories(root / "voice");
    fs::create_directories(root / "fayin");
    const std::string mp3 = "ID3" + std::string(1000, 'x');
    writeFile(root / "voice/nv3.mp3", mp3);
    // An error page saved under an mp3 name must not reach the package.
    writeFile(root / "voice/xing2.mp3", "<!DOCTYPE HTML PUBLIC \"-//IETF//DTD HTML 2.0//EN\">" + std::string(600, ' '));
    writeFile(root / "fayin/b9_szb1_1.mp3", mp3); // from an older catalogue

    std::vector<std::string> synthesised;
    // Stands in for the speech synthesiser: it notes each request as character plus syllable,
    // writes a file at the path it is given and returns true for success.
    auto synth = [&](const std::string& character, const std::string& syllable, const std::string& out) {
        synthesised.push_back(character + syllable);
        writeFile(out, "ID3 synthesised " + syllable + std::string(600, 's'));
        return true;
    };
    auto positions = content::RecordingSet::positions(smallCatalogue(), "books.plist");
    // A second position for nv3 in another book: four positions now share three syllables, nv3,
    // xing2 and lv4.
    positions.push_back({"b2_szb1_1.mp3", "女", "nv3"});
    const auto report =
        content::RecordingSet::build(positions, (root / "voice").string(), (root / "fayin").string(), synth);

    EXPECT_EQ(report.positions, 4u);
    EXPECT_EQ(report.syllables, 3u);
    // Only nv3 has a usable recording; xing2 holds an HTML page and lv4 has no file, which makes
    // two.
    EXPECT_EQ(report.synthesised, 2u);
    // The requests are expected in syllable order, lv4 before xing2, although xing2 comes first
    // among the positions.
    EXPECT_EQ(synthesised, (std::vector<std::string>{"绿lv4", "行xing2"}));
    EXPECT_EQ(readFile(root / "fayin/b1_szb3_1.mp3"), mp3);
    EXPECT_EQ(inodeOf(root / "fayin/b1_szb3_1.mp3"), inodeOf(root / "fayin/b2_szb1_1.mp3"));
    EXPECT_EQ(inodeOf(root / "fayin/b1_szb3_1.mp3"), inodeOf(root / "fayin/syllables/nv3.mp3"));
    EXPECT_NE(readFile(root / "fayin/b1_szb3_2.mp3").find("synthesised xing2"), std::string::npos);
    EXPECT_FALSE(fs::exists(root / "fayin/b9_szb1_1.mp3"));
}

TEST(RecordingSet, FailedSynthesisNamesTheMissingRecording) {
    const TemporaryFolder folder("recording-fail");
    const fs::path& root = folder.root();
    fs::create_directories(root / "voice");
    const auto positions = content::RecordingSet::positions(smallCatalogue(), "books.plist");
    try {
        content::RecordingSet::build(positions, (root / "voice").string(), (root / "fayin").string(),
                                     [](const std::string&, const std::string&, const std::string&) { return false; });
        // Reached only if build returns normally; the try block is used because the exception's
        // file() has to be examined as well.
        ADD_FAILURE() << "no error";
    } catch (const content::ContentError& e) {
        EXPECT_NE(e.file().find("voice/"), std::string::npos) << e.what();
    }
}

} // namespace
