// The built package's stroke outlines (strokes/outlines.bin), which the
// printed sheets fill stroke by stroke: every catalogue character's, with the
// same strokes as its medians, in the same order, each a closed shape inside
// the grid.
#include "catalogue/Reader.h"
#include "common/Utf8.h"
#include "strokes/MedianFile.h"
#include "tools/contentlib/FlatPlist.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using strokes::CharacterMedians;
using strokes::MedianFile;
using strokes::Point;
using strokes::Polyline;

const std::string kPackage = QUILLORA_PACKAGE_DIR;

bool inside(Point p, const Polyline& polygon) {
    bool in = false;
    for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const Point a = polygon[i], b = polygon[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}

class BuiltOutlines : public testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string error;
        medians_ = MedianFile::open(kPackage + "/" + MedianFile::kPackagePath, error);
        ASSERT_TRUE(medians_) << error;
        outlines_ = MedianFile::open(kPackage + "/" + MedianFile::kOutlinePackagePath, error);
        ASSERT_TRUE(outlines_) << error;
    }
    static void TearDownTestSuite() {
        medians_.reset();
        outlines_.reset();
    }
    static std::optional<MedianFile> medians_, outlines_;
};

std::optional<MedianFile> BuiltOutlines::medians_, BuiltOutlines::outlines_;

// Each stroke's outline holds the middle of that same stroke's median: the
// two files agree stroke for stroke, our reorders included.
TEST_F(BuiltOutlines, EveryCatalogueCharacterHasItsStrokesOutlinedInWritingOrder) {
    const catalogue::Reader books(
        std::make_shared<const content::FlatPlist>(content::FlatPlist::load(kPackage + "/books.plist", "dict")));
    std::set<char32_t> taught;
    for (int book = 1; book <= 12; ++book)
        for (int type = 1; type <= 2; ++type)
            for (int lesson = 1; lesson <= books.lessonCount(book, type); ++lesson)
                for (const auto& character : books.characters(book, type, lesson)) {
                    std::u32string decoded;
                    ASSERT_TRUE(common::Utf8::decode(character.text, decoded) && decoded.size() == 1);
                    taught.insert(decoded[0]);
                }
    ASSERT_GT(taught.size(), 2000u);
    const std::vector<char32_t> outlined = outlines_->codePoints();
    EXPECT_EQ(std::set<char32_t>(outlined.begin(), outlined.end()), taught);
    size_t strokeCount = 0, misplaced = 0;
    for (const char32_t c : outlined) {
        std::string error;
        const auto medians = medians_->find(c, error);
        const auto outlines = outlines_->find(c, error);
        ASSERT_TRUE(medians && outlines) << "U+" << std::hex << static_cast<uint32_t>(c) << ": " << error;
        ASSERT_EQ(outlines->size(), medians->size()) << "U+" << std::hex << static_cast<uint32_t>(c);
        for (size_t s = 0; s < outlines->size(); ++s) {
            const Polyline& outline = (*outlines)[s];
            ASSERT_GE(outline.size(), 3u);
            for (const Point& p : outline) {
                ASSERT_TRUE(p.x >= -100 && p.x <= 1124 && p.y >= -224 && p.y <= 1000)
                    << "U+" << std::hex << static_cast<uint32_t>(c) << " stroke " << s + 1 << " leaves the grid";
            }
            const Polyline& median = (*medians)[s];
            ++strokeCount;
            if (!inside(median[median.size() / 2], outline)) ++misplaced;
        }
    }
    // A median's middle point can fall just outside a hairline stroke's shape;
    // a stroke order that differs between the files would miss by thousands.
    EXPECT_LT(misplaced * 1000, strokeCount) << misplaced << " of " << strokeCount;
}

// Characters a sixth-grade sheet prints, with their stroke counts from the
// dictionary's own tables, not from the stroke data.
TEST_F(BuiltOutlines, ComplexCharactersHaveEveryStroke) {
    const struct {
        char32_t character;
        size_t strokes;
    } table[] = {{U'衅', 11}, {U'瞬', 17}, {U'鲜', 14}, {U'餐', 16}, {U'一', 1}};
    for (const auto& row : table) {
        std::string error;
        const auto outlines = outlines_->find(row.character, error);
        ASSERT_TRUE(outlines) << error;
        EXPECT_EQ(outlines->size(), row.strokes) << "U+" << std::hex << static_cast<uint32_t>(row.character);
    }
}

} // namespace
