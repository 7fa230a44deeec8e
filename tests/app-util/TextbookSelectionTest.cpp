/*
 * Checks where lesson characters stand on the textbook cards, how lessons are split into cards,
 * and the settings keys that hold a reader's place. LessonGrid works from numbers alone: a
 * character number gives a slot, and a list of character counts gives the cards. TextbookProgress
 * composes key texts and picks the table for a book.
 */
#include "app/LessonGrid.h"
#include "app/TextbookProgress.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Percent = LessonGrid::Percent;

void expectAt(Percent actual, Percent expected, const std::string& what) {
    EXPECT_FLOAT_EQ(actual.x, expected.x) << what;
    EXPECT_FLOAT_EQ(actual.y, expected.y) << what;
}

} // namespace

// Columns lie 24 % apart from 12 %, and rows go down from 77 % in steps of 16.5 %. A number
// outside 1..4 or 1..5 gets the place of column or row 1, so a bad number still yields a position
// on the card.
TEST(LessonGrid, ColumnsAndRowsFallBackToTheFirst) {
    const std::vector<std::pair<int, float>> columns{{1, 12}, {2, 36}, {3, 60}, {4, 84}, {0, 12}, {5, 12}, {-3, 12}};
    for (auto [column, percent] : columns) EXPECT_FLOAT_EQ(LessonGrid::colPercent(column), percent) << column;
    const std::vector<std::pair<int, float>> rows{{1, 77}, {2, 60.5f}, {3, 44}, {4, 27.5f}, {5, 11}, {6, 77}, {0, 77}};
    for (auto [row, percent] : rows) EXPECT_FLOAT_EQ(LessonGrid::rowPercent(row), percent) << row;
}

// A card holds 4 columns by 5 rows, filled row by row. Character 27 is the seventh on its card,
// index 6, so its column is 6 % 4 + 1 = 3 and its row 6 / 4 + 1 = 2. Labels keep fixed offsets
// from the button: the character (-0.5, -2.5), the pinyin (-0.5, +3) and the play button (+8.5,
// -0.5).
TEST(LessonGrid, SlotPlacesButtonLabelsAndPlayButton) {
    struct Case {
        int font;
        int column, row;
        Percent button, character, pinyin, play;
    };
    const Case cases[] = {
        {1, 1, 1, {12, 77}, {11.5f, 74.5f}, {11.5f, 80}, {20.5f, 76.5f}},
        {4, 4, 1, {84, 77}, {83.5f, 74.5f}, {83.5f, 80}, {92.5f, 76.5f}},
        {5, 1, 2, {12, 60.5f}, {11.5f, 58}, {11.5f, 63.5f}, {20.5f, 60}},
        {20, 4, 5, {84, 11}, {83.5f, 8.5f}, {83.5f, 14}, {92.5f, 10.5f}},
        // The second card of a long lesson starts over at the top left.
        {21, 1, 1, {12, 77}, {11.5f, 74.5f}, {11.5f, 80}, {20.5f, 76.5f}},
        {27, 3, 2, {60, 60.5f}, {59.5f, 58}, {59.5f, 63.5f}, {68.5f, 60}},
    };
    for (const Case& c : cases) {
        const LessonGrid::Slot slot = LessonGrid::slotOf(c.font);
        const std::string what = "character " + std::to_string(c.font);
        EXPECT_EQ(slot.column, c.column) << what;
        EXPECT_EQ(slot.row, c.row) << what;
        expectAt(slot.button, c.button, what + " button");
        expectAt(slot.character, c.character, what + " character");
        expectAt(slot.pinyin, c.pinyin, what + " pinyin");
        expectAt(slot.play, c.play, what + " play");
    }
}

// A lesson takes one card for each 20 characters or part of them, and at least one card. Counts
// are clamped first: -2 acts like 0, and a million stops at kMaxCharacters, which bounds the
// number of cards built from bad data.
TEST(LessonGrid, LongLessonsContinueOnFurtherCardsAndBadCountsStayBounded) {
    // Lessons: empty, three characters, 45 characters, a negative count, a count far too large.
    const std::vector<LessonGrid::Card> cards = LessonGrid::cards({0, 3, 45, -2, 1000000});
    const int cappedCards = LessonGrid::kMaxCharacters / LessonGrid::kPerCard;
    ASSERT_EQ(cards.size(), static_cast<size_t>(1 + 1 + 3 + 1 + cappedCards));

    EXPECT_EQ(cards[0].lesson, 1);
    // An empty range is expressed by lastFont lying below firstFont, so a loop from first to last
    // runs zero times.
    EXPECT_LT(cards[0].lastFont, cards[0].firstFont) << "an empty lesson has a card without characters";
    EXPECT_EQ(cards[1].lesson, 2);
    EXPECT_EQ(cards[1].firstFont, 1);
    EXPECT_EQ(cards[1].lastFont, 3);
    // 45 characters split into 20, 20 and 5. Parts count from 0, while characters keep their
    // numbers within the lesson across its cards.
    const int longLesson[][4] = {{0, 3, 1, 20}, {1, 3, 21, 40}, {2, 3, 41, 45}}; // part, parts, first, last
    for (int i = 0; i < 3; ++i) {
        // Lessons 1 and 2 take one card each, so lesson 3 begins at index 2.
        const LessonGrid::Card& card = cards[2 + static_cast<size_t>(i)];
        EXPECT_EQ(card.lesson, 3);
        EXPECT_EQ(card.part, longLesson[i][0]);
        EXPECT_EQ(card.parts, longLesson[i][1]);
        EXPECT_EQ(card.firstFont, longLesson[i][2]);
        EXPECT_EQ(card.lastFont, longLesson[i][3]);
    }
    EXPECT_EQ(cards[5].lesson, 4);
    EXPECT_LT(cards[5].lastFont, cards[5].firstFont);
    EXPECT_EQ(cards.back().lesson, 5);
    EXPECT_EQ(cards.back().lastFont, LessonGrid::kMaxCharacters);

    EXPECT_EQ(LessonGrid::firstCardOf(cards, 1), 0);
    // Takes a lesson number from 1 and gives a card index from 0: 1 + 1 + 3 cards come before
    // lesson 4. A lesson outside the list gives -1, which callers must check before using it as an
    // index.
    EXPECT_EQ(LessonGrid::firstCardOf(cards, 4), 5) << "after the three cards of lesson 3";
    for (int missing : {0, -1, 6, 99}) EXPECT_EQ(LessonGrid::firstCardOf(cards, missing), -1) << missing;
    EXPECT_EQ(LessonGrid::clampCount(-5, 10), 0);
    EXPECT_EQ(LessonGrid::clampCount(2147483647, LessonGrid::kMaxLessons), LessonGrid::kMaxLessons);
}

TEST(TextbookProgress, KeysAndDefaultTables) {
    // These keys are in users' settings files: they must never change.
    EXPECT_EQ(TextbookProgress::bookKey(), "game560_savedbookNo");
    EXPECT_EQ(TextbookProgress::typeKey(12), "game560_savedbook_12_type");
    // The table is part of the lesson key, so a book remembers a separate lesson for each of its
    // two tables.
    EXPECT_EQ(TextbookProgress::lessonKey(3, 1), "game560_savedbook_3_szb_catalog_index");
    EXPECT_EQ(TextbookProgress::lessonKey(3, 2), "game560_savedbook_3_xzb_catalog_index");
    for (int book = 1; book <= 12; ++book) {
        // Books 1 to 10 open on table 1, books 11 and 12 on table 2.
        EXPECT_EQ(TextbookProgress::defaultType(book), book <= 10 ? 1 : 2) << "book " << book;
    }
    EXPECT_EQ(TextbookProgress::otherType(1), 2);
    EXPECT_EQ(TextbookProgress::otherType(2), 1);
}
