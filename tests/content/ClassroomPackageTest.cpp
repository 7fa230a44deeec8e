// The built package read as a teacher reads it (label "content"), against
// the teacher's own list and tables only: no struck word in any title, word
// line, definition, example or dictionary word of a catalogue character, no
// definition that only repeats a word, no reading shown without a definition
// and words, no title read otherwise than its cards, one title for both
// tables of a lesson, and every row of the spot-check table (book 1 opens
// with 天地人你我他, 得 de shows 跑得快, 小鸟 is on 鸟's line ...). QUILLORA_PACKAGE_DIR is the package
// the build just made.

#include "tools/quillora-content/ClassroomCheck.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

std::string listed(const std::vector<std::string>& items) {
    std::string out;
    for (size_t i = 0; i < items.size() && i < 40; ++i) {
        out += "\n  " + items[i];
    }
    return out;
}

class ClassroomPackage : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        strikes_ = new content::StrikeList(
            content::StrikeList::load(std::string(QUILLORA_SOURCE_DIR) + "/tests/content/data/teacher-strikes.txt"));
        figures_ =
            new content::ClassroomFigures(content::ClassroomCheck::fromPackage(QUILLORA_PACKAGE_DIR, *strikes_).run());
        std::printf("unfit words (teacher's own list of %zu): %zu\ncircular definitions: %zu\n"
                    "readings without a definition: %zu, without words: %zu\n"
                    "titles read otherwise than their card: %zu\nlessons titled apart: %zu\n"
                    "spot checks failing: %zu of %zu\n",
                    strikes_->size(), figures_->unfit.size(), figures_->circular.size(),
                    figures_->undefinedReadings.size(), figures_->readingsWithoutWords.size(),
                    figures_->titleReadings.size(), figures_->tableTitles.size(), figures_->spotChecks.size(),
                    figures_->spotRows);
    }
    static void TearDownTestSuite() {
        delete figures_;
        delete strikes_;
    }
    static content::StrikeList* strikes_;
    static content::ClassroomFigures* figures_;
};

content::StrikeList* ClassroomPackage::strikes_ = nullptr;
content::ClassroomFigures* ClassroomPackage::figures_ = nullptr;

TEST_F(ClassroomPackage, NothingATeacherStrikesIsShown) {
    EXPECT_TRUE(figures_->unfit.empty()) << figures_->unfit.size() << " struck:" << listed(figures_->unfit);
}

TEST_F(ClassroomPackage, NoDefinitionOnlyRepeatsAWord) {
    EXPECT_TRUE(figures_->circular.empty()) << figures_->circular.size() << " circular:" << listed(figures_->circular);
}

TEST_F(ClassroomPackage, EveryReadingShownHasADefinitionAndWords) {
    EXPECT_TRUE(figures_->undefinedReadings.empty()) << listed(figures_->undefinedReadings);
    EXPECT_TRUE(figures_->readingsWithoutWords.empty()) << listed(figures_->readingsWithoutWords);
}

TEST_F(ClassroomPackage, TitlesReadAsTheirCards) {
    EXPECT_TRUE(figures_->titleReadings.empty()) << listed(figures_->titleReadings);
}

TEST_F(ClassroomPackage, BothTablesOfALessonHaveOneTitle) {
    EXPECT_TRUE(figures_->tableTitles.empty()) << listed(figures_->tableTitles);
}

TEST_F(ClassroomPackage, EverySpotCheckRowHolds) {
    EXPECT_TRUE(figures_->spotChecks.empty()) << listed(figures_->spotChecks);
}

} // namespace
